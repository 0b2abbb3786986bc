// The page as a static host serves it, from the folder the build makes (sitio/), on a local
// HTTP server that sends the Content-Security-Policy the build wrote for it: an installable
// app by Chromium's own judgement (DevTools' Page.getInstallabilityErrors), whose service
// worker keeps it, so that with the server gone and the network off it opens and calculates.
import fs from 'node:fs';
import os from 'node:os';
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

// A copy of the site in a folder of raiz, as build `version` of it: the first as the build made
// it; a later one with a page that says its number and a worker named after it, as a new build
// changes both. Its files are dated `fecha`: unless told, a year ago for the first build, now
// for a later one.
// An old build, whose worker named its cache quorel-<version> alone, as builds did before
// their caches carried their folder.
function despliegaAntigua(raiz, carpeta, version) {
    despliega(raiz, carpeta, version, haceUnAño());
    const servicio = path.join(raiz, carpeta, 'servicio.js');
    fs.writeFileSync(servicio, fs.readFileSync(servicio, 'utf8').replace(/`(quorel-[0-9a-f]+) \$\{SCOPE\}`/, "'$1'"));
}

const haceUnAño = () => new Date(Date.now() - 365 * 86400e3);

function despliega(raiz, carpeta, version, fecha = version > 1 ? new Date() : haceUnAño()) {
    const destino = path.join(raiz, carpeta);
    fs.mkdirSync(destino, {recursive: true});
    for (const nombre of fs.readdirSync(sitio)) {
        let contenido = fs.readFileSync(path.join(sitio, nombre));
        if (version > 1 && nombre === 'index.html')
            contenido = String(contenido).replace('<head>', `<head>\n<meta name="version" content="${version}">`);
        if (version > 1 && nombre === 'servicio.js')
            contenido = String(contenido).replace(/quorel-[0-9a-f]+/, `quorel-${String(version).repeat(16)}`);
        fs.writeFileSync(path.join(destino, nombre), contenido);
        fs.utimesSync(path.join(destino, nombre), fecha, fecha);
    }
}

// Waits until the page's folder has one worker, activated and in control, of the version given,
// with one cache of that folder.
const atendidaPor = (p, version) => p.waitForFunction(async v => {
    const registro = await navigator.serviceWorker.ready;
    const nombres = (await caches.keys()).filter(n => n.endsWith(' ' + registro.scope));
    return !registro.installing && !registro.waiting && registro.active.state === 'activated' &&
           navigator.serviceWorker.controller !== null &&
           nombres.length === 1 && (v === 1 || nombres[0].startsWith('quorel-' + String(v).repeat(16)));
}, {timeout: 20000, polling: 100}, version);  // a tab in the background has no frames to poll on

const versionDe = p => p.evaluate(() => Number(document.querySelector('meta[name="version"]')?.content ?? 1));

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
        await p.goto(servidor.url + '?desde=enlace#25,50,75,100,3,6/952');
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

    // A host that dates its files and says nothing of caching: the browser keeps what it fetched
    // as fresh for weeks, and only the service worker's own fetch can bring the new build.
    test('una nueva versión del sitio llega a quien ya lo tiene instalado', async () => {
        const raiz = fs.mkdtempSync(path.join(os.tmpdir(), 'quorel-sitio-'));
        despliega(raiz, '.', 1);
        const servidor = await comun.sirve(raiz, {fechas: true});
        const p = await comun.abre(navegador, errores, servidor.url + '#1,2,3/7');
        await atendidaPor(p, 1);
        assert.equal(await versionDe(p), 1);
        despliega(raiz, '.', 2);
        // The next visit is answered by the old worker, and has the new one fetched and
        // installed; the one after it is the new page, offline too.
        await p.reload();
        await atendidaPor(p, 2);
        await p.reload();
        await p.waitForFunction(() => document.body.dataset.lista === 'si', {timeout: 20000});
        assert.equal(await versionDe(p), 2);
        await servidor.cierra();
        await p.setOfflineMode(true);
        await p.reload();
        await p.waitForFunction(() => document.body.dataset.calculos === '1', {timeout: 20000});
        assert.equal(await versionDe(p), 2);
        assert.equal(await texto(p, 'Label29'), '9');
        assert.deepEqual(errores, []);
        await p.close();
        fs.rmSync(raiz, {recursive: true});
    });

    test('dos copias del sitio en un origen no se borran la una a la otra', async () => {
        const raiz = fs.mkdtempSync(path.join(os.tmpdir(), 'quorel-sitio-'));
        despliega(raiz, 'a', 1);
        despliega(raiz, 'b', 2);
        const servidor = await comun.sirve(raiz, {fechas: true});
        const a = await comun.abre(navegador, errores, servidor.url + 'a/');
        await atendidaPor(a, 1);
        const b = await comun.abre(navegador, errores, servidor.url + 'b/');
        await atendidaPor(b, 2);
        assert.equal(await versionDe(b), 2);
        // Each folder keeps its own cache, with its own page.
        const caches = await b.evaluate(async () => {
            const todas = {};
            for (const nombre of await caches.keys())
                todas[nombre] = (await (await caches.open(nombre)).keys()).map(r => new URL(r.url).pathname).sort();
            return todas;
        });
        assert.deepEqual(Object.keys(caches).map(n => n.split(' ')[1]).sort(), [servidor.url + 'a/', servidor.url + 'b/']);
        for (const [nombre, rutas] of Object.entries(caches))
            assert.ok(rutas.includes(new URL(nombre.split(' ')[1]).pathname), nombre);
        await servidor.cierra();
        await b.close();
        await a.setOfflineMode(true);
        await a.goto(servidor.url + 'a/#25,50,75,100,3,6/952');
        await a.waitForFunction(() => document.body.dataset.calculos === '1', {timeout: 20000});
        assert.equal(await texto(a, 'Label29'), '1602');
        assert.equal(await versionDe(a), 1);
        assert.deepEqual(errores, []);
        await a.close();
        fs.rmSync(raiz, {recursive: true});
    });

    test('una versión nueva borra la caché antigua de su carpeta, y ninguna otra', async () => {
        const raiz = fs.mkdtempSync(path.join(os.tmpdir(), 'quorel-sitio-'));
        despliegaAntigua(raiz, 'a', 3);
        despliegaAntigua(raiz, 'b', 4);
        const servidor = await comun.sirve(raiz, {fechas: true});
        const nombres = p => p.evaluate(async () => (await caches.keys()).sort());
        const a = await comun.abre(navegador, errores, servidor.url + 'a/');
        const b = await comun.abre(navegador, errores, servidor.url + 'b/');
        for (const p of [a, b])
            await p.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000, polling: 100});
        assert.deepEqual(await nombres(a), ['quorel-' + '3'.repeat(16), 'quorel-' + '4'.repeat(16)]);
        despliega(raiz, 'a', 5);
        await a.reload();
        await atendidaPor(a, 5);
        assert.deepEqual(await nombres(a), [`quorel-${'4'.repeat(16)}`, `quorel-${'5'.repeat(16)} ${servidor.url}a/`]);
        await a.close();
        await b.close();
        await servidor.cierra();
        fs.rmSync(raiz, {recursive: true});
    });
});
