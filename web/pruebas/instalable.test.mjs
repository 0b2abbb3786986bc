// The page as a static host serves it, from the folder the build makes (sitio/), on a local
// HTTP server that sends the Content-Security-Policy the build wrote for it: an installable
// app by Chromium's own judgement (DevTools' Page.getInstallabilityErrors), whose service
// worker keeps it, so that with the server gone and the network off it opens and calculates.
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';

import * as comun from './comun.mjs';
import {delCli, entorno, marcados, texto} from './comun.mjs';

const sitio = entorno('QUOREL_SITIO');
const politica = fs.readFileSync(path.join(sitio, 'cabeceras.txt'), 'utf8').match(/^Content-Security-Policy: (.*)$/m)[1];

let navegador, errores = [];
before(async () => { navegador = await comun.lanza(); });
after(async () => navegador && navegador.close());

// A PNG's size, from its header.
const tamPng = archivo => {
    const datos = fs.readFileSync(archivo);
    return [datos.readUInt32BE(16), datos.readUInt32BE(20)];
};

describe('la página instalable', () => {
    test('servida desde su carpeta es una aplicación instalable que funciona sin red', async () => {
        const servidor = await comun.sirve(sitio, {cabeceras: {'Content-Security-Policy': politica}});
        const p = await comun.abre(navegador, errores, servidor.url);
        // The service worker takes over the page it was registered from.
        await p.waitForFunction(async () => (await navigator.serviceWorker.ready).active.state === 'activated' &&
                                            navigator.serviceWorker.controller !== null, {timeout: 20000});
        const cdp = await p.createCDPSession();
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        const {errors, data} = await cdp.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        const manifiesto = JSON.parse(data);
        assert.equal(manifiesto.name, 'Quorel');
        assert.equal(manifiesto.display, 'standalone');
        assert.equal(manifiesto.lang, 'es');
        assert.deepEqual(manifiesto.icons.map(i => [i.sizes, tamPng(path.join(sitio, i.src)).join('x')]),
                         [['192x192', '192x192'], ['512x512', '512x512']]);

        const clasico = [25, 50, 75, 100, 3, 6];
        await comun.calcula(p, clasico);
        assert.equal(await texto(p, 'Label29'), '1602');

        // No server and no network: the page, a link into it, and its searches still work.
        await servidor.cierra();
        await p.setOfflineMode(true);
        await p.reload();
        await p.waitForFunction(() => document.body.dataset.lista === 'si', {timeout: 20000});
        await comun.calcula(p, [1, 2, 3]);
        assert.equal(await texto(p, 'Label29'), '9');
        await p.goto(servidor.url + '?modulo=simd#25,50,75,100,3,6/952');
        await p.waitForFunction(() => document.body.dataset.calculos === '1', {timeout: 20000});
        assert.equal(await texto(p, 'Label29'), '1602');
        assert.deepEqual(await marcados(p), delCli(clasico).numbers.map(e => e.n));
        assert.deepEqual(await comun.memo(p), delCli(clasico).numbers.find(e => e.n === 952).lines);
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('el archivo solo no se instala, ni desde un servidor ni desde el disco', async () => {
        const servidor = await comun.sirve(comun.pagina);
        for (const url of [servidor.url, undefined]) {
            const p = await comun.abre(navegador, errores, url);
            assert.equal(await p.$('link[rel="manifest"]'), null);
            if (url) assert.equal(await p.evaluate(async () => (await navigator.serviceWorker.getRegistrations()).length), 0);
            await comun.calcula(p, [1, 2, 3]);
            assert.equal(await texto(p, 'Label29'), '9');
            await p.close();
        }
        await servidor.cierra();
    });
});
