// The page on a phone, 390 x 844 CSS pixels at three device pixels each, driven with touch
// (page.touchscreen.tap) and the keyboard: the layout made for it, the fields, the arrows and
// the button by tap, the number box, and the same results as quorel-cli's; then browser zoom
// on a desktop.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';

import * as comun from './comun.mjs';
import {delCli, marcados, memo, texto} from './comun.mjs';

const telefono = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

let navegador, errores = [];
before(async () => { navegador = await comun.lanza(); });
after(async () => navegador && navegador.close());

const abre = (url, vista = telefono) => comun.abre(navegador, errores, url, vista);

// A tap in the middle of what the selector finds, scrolled into view first as a finger would.
async function toca(p, selector) {
    const elemento = await p.$(selector);
    await elemento.scrollIntoView();
    const caja = await elemento.boundingBox();
    await p.touchscreen.tap(caja.x + caja.width / 2, caja.y + caja.height / 2);
}

// Each field tapped, emptied with Backspace and typed into; then CALCULAR tapped.
async function calculaAToques(p, numeros) {
    for (let k = 0; k < 10; ++k) {
        await toca(p, comun.campo(k));
        await p.keyboard.press('End');
        for (let b = 0; b < 4; ++b) await p.keyboard.press('Backspace');
        await p.keyboard.type(String(numeros[k] ?? 0));
    }
    await toca(p, '[data-nombre="BitBtn1"]');
    await comun.esperaLaBusqueda(p);
}

// A tap on the cell of n, wherever the layout put the grid; the way box's lines.
async function tocaCelda(p, n) {
    const rejilla = await p.$('[data-nombre="StringGrid1"]');
    await rejilla.scrollIntoView();
    const caja = await rejilla.boundingBox();
    const c = (n - 1) % 50 + 1, f = Math.floor((n - 1) / 50) + 1;
    await p.touchscreen.tap(caja.x + (2 + c * 8 + 3.5) * caja.width / 412,
                            caja.y + (2 + f * 8 + 3.5) * caja.height / 332);
    return memo(p);
}

describe('la página en un teléfono', () => {
    test('se dispone para el tacto: nada pequeño, nada ilegible, nada se sale', async () => {
        const p = await abre();
        const medidas = await p.evaluate(() => {
            const visibles = [...document.querySelectorAll('#pagina *')].filter(e => e.getClientRects().length > 0);
            const caja = e => e.getBoundingClientRect();
            return {
                ancho: innerWidth,
                desborde: document.documentElement.scrollWidth - innerWidth,
                tocables: visibles.filter(e => e.matches('input, button, textarea'))
                    .map(e => [e.closest('[data-nombre]')?.dataset.nombre ?? e.id, caja(e).width, caja(e).height]),
                letras: visibles.filter(e => [...e.childNodes].some(n => n.nodeType === 3 && n.textContent.trim()) ||
                                             e.matches('input, textarea'))
                    .map(e => [e.closest('[data-nombre]')?.dataset.nombre ?? e.id, parseFloat(getComputedStyle(e).fontSize)]),
                teclados: [...document.querySelectorAll('input')].filter(e => e.closest('.giro'))
                    .map(e => e.inputMode),
                rejilla: (({left, width}) => ({left, width}))(caja(document.querySelector('[data-nombre="StringGrid1"]'))),
                ejes: [...document.querySelectorAll('.eje')].filter(e => e.getClientRects().length > 0).length,
            };
        });
        assert.equal(medidas.desborde, 0, 'no horizontal scrolling');
        for (const [nombre, ancho, alto] of medidas.tocables)
            assert.ok(ancho >= 44 && alto >= 44, `${nombre}: ${ancho} x ${alto}`);
        assert.ok(medidas.tocables.length >= 10 * 3 + 1, String(medidas.tocables.length));
        for (const [nombre, tam] of medidas.letras) assert.ok(tam >= 14, `${nombre}: ${tam}px`);
        assert.deepEqual(medidas.teclados, Array(10).fill('numeric'));
        assert.equal(Math.round(medidas.rejilla.width), medidas.ancho, 'the grid as wide as the screen');
        assert.equal(medidas.rejilla.left, 0);
        assert.equal(medidas.ejes, 0);
        // The grid is drawn in the screen's own pixels.
        assert.equal(await p.$eval('[data-nombre="StringGrid1"]', e => e.width), Math.round(412 * 3 * medidas.ancho / 412));
        await p.close();
    });

    test('los campos toman números a toques y las flechas no sacan el teclado', async () => {
        const p = await abre();
        await calculaAToques(p, [25, 50, 75, 100, 3, 6]);
        for (const [k, v] of [[0, '25'], [3, '100'], [5, '6'], [9, '0']])
            assert.equal(await p.$eval(comun.campo(k), e => e.value), v);
        assert.equal(await texto(p, 'Label29'), '1602');
        await p.evaluate(() => document.activeElement.blur());
        await toca(p, '[data-nombre="SpinEdit3"] .flechas button:first-child');
        assert.equal(await p.$eval(comun.campo(2), e => e.value), '76');
        assert.equal(await p.evaluate(() => document.activeElement.tagName), 'BODY');
        await p.close();
    });

    test('marca y da las formas como quorel-cli', async () => {
        const p = await abre();
        for (const numeros of [[1, 2, 3], [25, 50, 75, 100, 3, 6], [1, 1, 2, 2, 3, 3, 4]]) {
            const cli = delCli(numeros);
            await calculaAToques(p, numeros);
            assert.equal(await texto(p, 'Label29'), String(cli.found), numeros.join(' '));
            assert.deepEqual(await marcados(p), cli.numbers.map(e => e.n), numeros.join(' '));
            const formas = Object.fromEntries(cli.numbers.map(e => [e.n, e.lines]));
            for (const n of [1, 7, 952, 1999, 2000])
                assert.deepEqual(await tocaCelda(p, n), formas[n] || comun.sinSolucion(n), `${numeros.join(' ')}: ${n}`);
        }
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('el cuadro de número elige 952 y da su forma, y los más cercanos de uno no alcanzado', async () => {
        const p = await abre();
        const numeros = [25, 50, 75, 100, 3, 6];
        await calculaAToques(p, numeros);
        const formas = comun.formasDelCli(numeros);
        for (const n of [952, 1999, 340, 2, 2000]) {
            await toca(p, '#buscar');
            await p.keyboard.press('End');
            for (let b = 0; b < 4; ++b) await p.keyboard.press('Backspace');
            await p.keyboard.type(String(n));
            assert.deepEqual(await comun.seleccionada(p), [n]);
            assert.deepEqual(await memo(p), formas[n] || comun.sinSolucion(n), String(n));
            assert.equal(await p.$eval('#cercanos', e => e.textContent),
                         formas[n] ? '' : comun.cercanosDelCli(numeros, n), String(n));
        }
        // A tap into the box takes the number it shows: what is typed then replaces it.
        await p.evaluate(() => document.activeElement.blur());
        await toca(p, '#buscar');
        await p.keyboard.type('952');
        assert.equal(await p.$eval('#buscar', e => e.value), '952');
        assert.deepEqual(await comun.seleccionada(p), [952]);
        assert.equal(await p.$eval('#buscar', e => e.inputMode), 'numeric');
        const caja = await (await p.$('#buscar')).boundingBox();
        assert.ok(caja.height >= 44 && caja.width >= 44, JSON.stringify(caja));
        await p.close();
    });

    // The way box is under the grid, out of sight on a phone once the page is scrolled to the
    // fields or the box: a number chosen brings it into view; Enter (the keyboard's own key)
    // calculates from a field and looks up from the box, and puts the keyboard away.
    test('el número elegido trae su forma a la vista, y Enter calcula o busca', async () => {
        const p = await abre();
        const numeros = [25, 50, 75, 100, 3, 6];
        const formas = comun.formasDelCli(numeros);
        const aLaVista = () => p.$eval('[data-nombre="Memo2"]', e => {
            const r = e.getBoundingClientRect();
            return r.top >= -1 && r.bottom <= innerHeight + 1;
        });
        const arriba = () => p.evaluate(() => scrollTo(0, 0));
        for (let k = 0; k < 6; ++k) {
            await toca(p, comun.campo(k));
            await p.keyboard.press('End');
            for (let b = 0; b < 4; ++b) await p.keyboard.press('Backspace');
            await p.keyboard.type(String(numeros[k]));
        }
        await p.keyboard.press('Enter');
        await comun.esperaLaBusqueda(p);
        assert.equal(await texto(p, 'Label29'), '1602');
        assert.equal(await p.evaluate(() => document.activeElement.tagName), 'BODY');

        await arriba();
        assert.equal(await aLaVista(), false, 'the way box starts out of sight');
        await toca(p, '#buscar');
        await p.keyboard.press('End');
        for (let b = 0; b < 4; ++b) await p.keyboard.press('Backspace');
        await p.keyboard.type('952');
        assert.equal(await aLaVista(), false, 'typing does not scroll the box away');
        await p.keyboard.press('Enter');
        assert.equal(await p.evaluate(() => document.activeElement.id), '');
        assert.ok(await aLaVista());
        assert.deepEqual(await memo(p), formas[952]);

        await arriba();
        const rejilla = await p.$('[data-nombre="StringGrid1"]');
        const caja = await rejilla.boundingBox();
        assert.ok(caja.y + caja.height < 844 && (await aLaVista()) === false, JSON.stringify(caja));
        await p.touchscreen.tap(caja.x + (2 + 2 * 8 + 3.5) * caja.width / 412, caja.y + (2 + 1 * 8 + 3.5) * caja.height / 332);
        assert.deepEqual(await memo(p), formas[2] || comun.sinSolucion(2));
        assert.ok(await aLaVista());
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('servida por http en una pantalla estrecha de alta densidad', async () => {
        const sitio = await comun.sirve(comun.pagina);
        const p = await abre(sitio.url, {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
        assert.equal(await p.$eval('[data-nombre="StringGrid1"]', e => e.width), 360 * 3);
        await comun.calcula(p, [25, 50, 75, 100, 3, 6]);
        assert.equal(await texto(p, 'Label29'), '1602');
        assert.deepEqual(await marcados(p), delCli([25, 50, 75, 100, 3, 6]).numbers.map(e => e.n));
        await p.close();
        await sitio.cierra();
    });

    // Browser zoom makes CSS pixels larger and fewer: a window 1280 device pixels wide at a
    // zoom z shows 1280 / z CSS pixels of z device pixels each. Every zoom enlarges the text and
    // the button on the screen, and nothing is scrolled sideways.
    test('el zoom del navegador agranda la página', async () => {
        let antes = null;
        for (const z of [1, 1.25, 1.5, 1.75, 1.9, 2, 3, 4, 5]) {
            const p = await abre(undefined, {width: Math.round(1280 / z), height: Math.round(800 / z), deviceScaleFactor: z});
            const ahora = await p.evaluate(() => ({
                letra: parseFloat(getComputedStyle(document.querySelector('[data-nombre="Label29"]')).fontSize) * devicePixelRatio,
                boton: document.querySelector('[data-nombre="BitBtn1"]').getBoundingClientRect().height * devicePixelRatio,
                desborde: document.documentElement.scrollWidth - innerWidth,
            }));
            assert.equal(ahora.desborde, 0, `zoom ${z}`);
            if (antes) {
                assert.ok(ahora.letra > antes.letra, `zoom ${z}: text ${ahora.letra} after ${antes.letra}`);
                assert.ok(ahora.boton > antes.boton, `zoom ${z}: button ${ahora.boton} after ${antes.boton}`);
            }
            antes = ahora;
            await p.close();
        }
    });
});
