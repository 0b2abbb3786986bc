// The page read aloud: what a screen reader finds in Chromium's accessibility tree (puppeteer's
// page.accessibility.snapshot()), and the page used with the keyboard alone.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';

import * as comun from './comun.mjs';
import {descripcion, texto} from './comun.mjs';

let navegador, errores = [];
before(async () => { navegador = await comun.lanza(); });
after(async () => navegador && navegador.close());

const abre = () => comun.abre(navegador, errores);

// Every node of the tree, depth first.
const nodos = async (p, interestingOnly = true) => {
    const todos = [];
    const recorre = n => {
        todos.push(n);
        (n.children || []).forEach(recorre);
    };
    recorre(await p.accessibility.snapshot({interestingOnly}));
    return todos;
};
const anuncio = async p => (await nodos(p)).find(n => n.live === 'polite' && n.role !== 'status');
const enFoco = async p => (await nodos(p)).find(n => n.focused);

describe('la página leída en voz alta', () => {
    test('cada control tiene su nombre en español, y las marcas de los ejes no se leen', async () => {
        const p = await abre();
        const todos = await nodos(p);
        const conRol = rol => todos.filter(n => n.role === rol).map(n => n.name);
        assert.deepEqual(conRol('textbox'), [...Array.from({length: 10}, (_, k) => `Número ${k + 1}`),
                                             'Forma de calcularlo', 'Tiempo de ejecución en milisegundos',
                                             'Buscar el número', 'Tu solución']);
        assert.deepEqual(conRol('button'), ['CALCULAR', 'Compartir', 'Ronda de práctica', 'Comprobar']);
        assert.deepEqual(conRol('combobox'), ['¿Cuántos grandes?', 'Reloj']);
        assert.deepEqual(conRol('grid'), ['Números encontrados']);
        const ejes = new Set(descripcion.controls.filter(c => c.axis).map(c => c.text));
        assert.ok(ejes.has('|') && ejes.has('__') && ejes.has('1950'));
        // (The choices "0" and "1" of how many large tiles are no axis marks.)
        assert.deepEqual(todos.filter(n => n.role !== 'option' && ejes.has(n.name)).map(n => n.name), []);
        // What the form says is there to read, in its order.
        const textos = conRol('StaticText');
        for (const t of ['Números a usar', 'Números encontrados', 'Forma de calcularlo', 'Tiempo de ejecución:',
                         'milisec.', 'Encontrados:'])
            assert.ok(textos.includes(t), t);
        assert.ok(textos.indexOf('Encontrados:') < textos.indexOf('-'), 'the count after its label');
        await p.close();
    });

    test('la celda elegida dice su número y si se alcanzó; un aviso cortés, la cuenta y la forma', async () => {
        const p = await abre();
        const clasico = [25, 50, 75, 100, 3, 6];
        const celda = async () => (await nodos(p, false)).find(n => n.role === 'gridcell');
        assert.deepEqual([(await celda()).name, (await celda()).selected], ['1, no alcanzado', true]);
        await comun.calcula(p, clasico);
        assert.equal((await anuncio(p)).children?.[0]?.name ?? (await anuncio(p)).name,
                     `Encontrados: 1602. Tiempo de ejecución: ${await texto(p, 'Edit1')} milisec.`);
        const lineas = comun.formasDelCli(clasico);
        for (const [n, alcanzado, dicho] of [
            [952, 'alcanzado', lineas[952].join('; ')],
            [1999, 'no alcanzado', ['No existe solución para el 1999.',
                                    ...comun.cercanosDelCli(clasico, 1999).split('\n')].join('; ')],
        ]) {
            await comun.eligeCelda(p, n);
            assert.equal((await celda()).name, `${n}, ${alcanzado}`);
            const aviso = await anuncio(p);
            assert.equal(aviso.children?.[0]?.name ?? aviso.name, dicho);
        }
        await p.close();
    });

    test('con el teclado solo: el primer Tab llega al primer número', async () => {
        const p = await abre();
        assert.ok(await p.evaluate(() => document.activeElement === document.body), 'nothing focused');
        await p.keyboard.press('Tab');
        assert.equal((await enFoco(p)).name, 'Número 1');
        // Tab selects a field's text, so that what is typed replaces it.
        for (const n of [25, 50, 75, 100, 3, 6]) {
            await p.keyboard.type(String(n));
            await p.keyboard.press('Tab');
        }
        for (let k = 6; k < 10; ++k) await p.keyboard.press('Tab');
        assert.deepEqual(await p.$$eval('.giro input', es => es.map(e => e.value)),
                         ['25', '50', '75', '100', '3', '6', '0', '0', '0', '0']);
        assert.equal((await enFoco(p)).name, 'CALCULAR');
        await p.keyboard.press('Enter');
        await comun.esperaLaBusqueda(p);
        assert.equal(await texto(p, 'Label29'), '1602');
        await p.keyboard.press('Tab');
        assert.equal((await enFoco(p)).name, 'Números encontrados');
        await p.keyboard.press('ArrowRight');  // from the cell of 1 to that of 2
        assert.equal((await anuncio(p)).children?.[0]?.name, '50 / 25 = 2');
        for (const nombre of ['Forma de calcularlo', 'Tiempo de ejecución en milisegundos', 'Buscar el número']) {
            await p.keyboard.press('Tab');
            assert.equal((await enFoco(p)).name, nombre);
        }
        assert.deepEqual(errores, []);
        await p.close();
    });
});
