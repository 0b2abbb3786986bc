// The web edition in a real headless Chromium, driven as a user drives it on a desktop:
// numbers typed into the fields, CALCULAR pressed, cells picked with the mouse and the arrows.
// What it shows is held to quorel-cli's JSON for the same numbers, and its layout to the form
// description the module exports.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {fileURLToPath, pathToFileURL} from 'node:url';

import * as comun from './comun.mjs';
import {calcula, campo, delCli, descripcion, eligeCelda, marcados, pagina, texto} from './comun.mjs';

let navegador, errores = [];
before(async () => { navegador = await comun.lanza(); });
after(async () => navegador && navegador.close());

const abre = (url, vista) => comun.abre(navegador, errores, url, vista);

describe('la página', () => {
    test('cada control está donde dice la descripción', async () => {
        const p = await abre();
        const cajas = await p.evaluate(() => {
            const origen = document.getElementById('formulario').getBoundingClientRect();
            return Object.fromEntries([...document.querySelectorAll('[data-nombre]')].map(e => {
                const r = e.getBoundingClientRect();
                const campo = e.querySelector('input');
                return [e.dataset.nombre, {x: r.left - origen.left, y: r.top - origen.top, w: r.width, h: r.height,
                                            texto: campo ? campo.value
                                                 : 'value' in e && e.tagName !== 'BUTTON' ? e.value
                                                 : e.tagName === 'CANVAS' ? ''  // what it holds is for screen readers
                                                 : e.textContent,
                                            fuente: getComputedStyle(e).fontSize,
                                            negrita: getComputedStyle(e).fontWeight}];
            }));
        });
        assert.equal(Object.keys(cajas).length, descripcion.controls.length);
        for (const c of descripcion.controls) {
            const k = cajas[c.name];
            assert.ok(k, c.name);
            assert.equal(k.fuente, Math.abs(c.font.height) + 'px', c.name);
            assert.equal(Number(k.negrita) >= 600, c.font.bold, c.name);
            if (c.kind === 'Label') {
                // Labels size themselves to their text, keeping their place (a centred one, its centre).
                if (c.centred) assert.ok(Math.abs(k.x + k.w / 2 - (c.left + c.width / 2)) <= 1, c.name);
                else assert.equal(k.x, c.left, c.name);
                assert.equal(k.y, c.top, c.name);
                assert.ok(Math.abs(k.w - c.width) <= Math.max(3, 0.2 * c.width), `${c.name}: ${k.w} vs ${c.width}`);
                assert.ok(Math.abs(k.h - c.height) <= Math.max(4, 0.2 * c.height), `${c.name}: ${k.h} vs ${c.height}`);
            } else {
                assert.deepEqual([k.x, k.y, k.w, k.h], [c.left, c.top, c.width, c.height], c.name);
            }
            assert.equal(k.texto.trim(), c.text.trim(), c.name);
        }
        assert.equal(await p.title(), descripcion.caption);
        const cliente = await p.$eval('#formulario', e => [e.offsetWidth, e.offsetHeight]);
        assert.deepEqual(cliente, [descripcion.clientWidth, descripcion.clientHeight]);
        // The window's tab cycle (the button, the grid, the way box, the time, the ten fields),
        // entered at the first field: the page opens with nothing focused.
        const orden = [...Array.from({length: 10}, (_, k) => `SpinEdit${k + 1}`), 'BitBtn1', 'StringGrid1', 'Memo2', 'Edit1'];
        assert.ok(await p.evaluate(() => document.activeElement === document.body));
        for (const nombre of orden) {
            await p.keyboard.press('Tab');
            const activo = await p.evaluate(() => (document.activeElement.closest('[data-nombre]') || {}).dataset?.nombre);
            assert.equal(activo, nombre);
        }
        await p.close();
    });

    test('antes de calcular cada celda es su número', async () => {
        const p = await abre();
        assert.equal(await texto(p, 'Label29'), '-');
        assert.equal(await texto(p, 'Edit1'), '0');
        assert.deepEqual(await eligeCelda(p, 37), ['37']);
        await p.close();
    });

    // Sets of 3 to 10 numbers, with repeats, 1s and 200s: the grid, the count and the ways as
    // quorel-cli has them.
    test('marca, cuenta y da las formas como quorel-cli', async () => {
        const p = await abre();
        const casos = [
            [1, 2, 3], [4, 2, 8], [1, 1, 1], [5, 5, 7], [25, 50, 75, 100], [7, 7, 7, 7, 7],
            [25, 50, 75, 100, 3, 6], [1, 1, 2, 2, 3, 3, 4], [1, 2, 3, 4, 5, 6, 7],
            [200, 200, 1, 1, 199, 2, 3, 4], [100, 100, 100, 100, 100, 1, 1, 1, 1, 1],
            [200, 199, 198, 197, 196, 195, 194, 193, 192, 191],
        ];
        for (const numeros of casos) {
            const cli = delCli(numeros);
            await calcula(p, numeros);
            assert.equal(await texto(p, 'Label29'), String(cli.found), numeros.join(' '));
            assert.deepEqual(await marcados(p), cli.numbers.map(e => e.n), numeros.join(' '));
            const tiempo = Number((await texto(p, 'Edit1')).replace(',', '.'));
            assert.ok(Number.isFinite(tiempo) && tiempo >= 0, await texto(p, 'Edit1'));
            const formas = Object.fromEntries(cli.numbers.map(e => [e.n, e.lines]));
            const sinSolucion = n => [`No existe solución para el ${n}.`];
            for (const n of [1, 2, 7, 11, 100, 952, 1999, 2000, cli.numbers.at(-1).n])
                assert.deepEqual(await eligeCelda(p, n), formas[n] || sinSolucion(n), `${numeros.join(' ')}: ${n}`);
        }
        await p.close();
    });

    test('las flechas eligen celdas y las filas fijas no', async () => {
        const p = await abre();
        await calcula(p, [25, 50, 75, 100, 3, 6]);
        const formas = Object.fromEntries(delCli([25, 50, 75, 100, 3, 6]).numbers.map(e => [e.n, e.lines]));
        await eligeCelda(p, 952);
        await p.keyboard.press('ArrowLeft');  // 951
        await p.keyboard.press('ArrowUp');    // 901
        assert.deepEqual((await texto(p, 'Memo2')).split('\n'), formas[901] || ['No existe solución para el 901.']);
        await p.keyboard.press('ArrowLeft');  // the header column is never selected
        assert.deepEqual((await texto(p, 'Memo2')).split('\n'), formas[901] || ['No existe solución para el 901.']);
        await p.keyboard.down('Control');
        await p.keyboard.press('End');
        await p.keyboard.up('Control');
        assert.deepEqual((await texto(p, 'Memo2')).split('\n'), formas[2000]);
        await p.close();
    });

    test('el número buscado elige su celda, y para uno no alcanzado los más cercanos', async () => {
        const p = await abre();
        const numeros = [25, 50, 75, 100, 3, 6];
        await calcula(p, numeros);
        const formas = comun.formasDelCli(numeros);
        const cercanos = () => p.$eval('#cercanos', e => e.textContent);
        // Typed key by key, each key selects what the box then holds; given at once, the whole.
        const busca = async (escrito, deUnaVez = false) => {
            await p.click('#buscar', {clickCount: 3});
            await p.keyboard.press('Backspace');
            if (deUnaVez) await p.keyboard.sendCharacter(escrito);
            else await p.keyboard.type(escrito);
        };
        for (const n of [952, 2, 100, 1999, 340, 1, 2000]) {
            await busca(String(n));
            assert.deepEqual(await comun.seleccionada(p), [n]);
            assert.deepEqual(await comun.memo(p), formas[n] || comun.sinSolucion(n), String(n));
            assert.equal(await cercanos(), formas[n] ? '' : comun.cercanosDelCli(numeros, n), String(n));
        }
        // What is no number of the grid selects nothing, and the status line says why; what
        // typing keeps of the rest is looked up as it stands in the box. A click shows its
        // number in the box.
        const estado = () => p.$eval('#estado', e => e.textContent);
        for (const [escrito, caja, elegido, porque] of [
            ['0', '0', 2000, '«0» no es un número de la rejilla (del 1 al 2000).'],
            ['2001', '2001', 2000, '«2001» no es un número de la rejilla (del 1 al 2000).'],
            ['99999', '99999', 2000, '«99999» no es un número de la rejilla (del 1 al 2000).'],
            ['x', '', 2000, ''], ['-5', '5', 5, ''], ['1e3', '13', 13, '']]) {
            await busca(escrito, true);
            assert.equal(await p.$eval('#buscar', e => e.value), caja, escrito);
            assert.deepEqual(await comun.seleccionada(p), [elegido], escrito);
            assert.equal(await estado(), porque, escrito);
            await busca('2000');
        }
        await eligeCelda(p, 952);
        assert.equal(await p.$eval('#buscar', e => e.value), '952');
        assert.equal(await cercanos(), '');
        await p.close();
    });

    test('la dirección guarda el puzle, y un enlace o la historia lo traen de vuelta', async () => {
        const p = await abre();
        const hash = () => p.evaluate(() => location.hash);
        const clasico = [25, 50, 75, 100, 3, 6];
        await calcula(p, clasico);
        await eligeCelda(p, 952);
        assert.equal(await hash(), '#25,50,75,100,3,6/952');
        await calcula(p, [0, 7, 0, 3, 9]);  // the selected cell stays, as in the window
        assert.equal(await hash(), '#0,7,0,3,9/952');
        await eligeCelda(p, 21);
        assert.equal(await hash(), '#0,7,0,3,9/21');
        const formas = comun.formasDelCli(clasico);
        const volvio = async (valores, encontrados, n, lineas) => {
            await p.waitForFunction(v => [...document.querySelectorAll('.giro input')].map(e => e.value).join() === v,
                                    {}, valores.join());
            await comun.esperaLaBusqueda(p);
            assert.equal(await texto(p, 'Label29'), encontrados);
            assert.deepEqual(await comun.seleccionada(p), [n]);
            assert.deepEqual(await comun.memo(p), lineas);
        };
        await p.goBack();
        await volvio(['25', '50', '75', '100', '3', '6', '0', '0', '0', '0'], '1602', 952, formas[952]);
        await p.goForward();
        await volvio(['0', '7', '0', '3', '9', '0', '0', '0', '0', '0'], String(delCli([7, 3, 9]).found), 21,
                     delCli([7, 3, 9]).numbers.find(e => e.n === 21).lines);
        await p.close();

        // Opened from a link, on the desktop as on a phone.
        for (const vista of [comun.escritorio, {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true}]) {
            const q = await abre(pathToFileURL(pagina).href + '#25,50,75,100,3,6/1999', vista);
            await comun.esperaLaBusqueda(q);
            assert.deepEqual(await q.$$eval('.giro input', es => es.map(e => e.value)),
                             ['25', '50', '75', '100', '3', '6', '0', '0', '0', '0']);
            assert.equal(await texto(q, 'Label29'), '1602');
            assert.deepEqual(await comun.seleccionada(q), [1999]);
            assert.deepEqual(await comun.memo(q), comun.sinSolucion(1999));
            assert.equal(await q.$eval('#cercanos', e => e.textContent), comun.cercanosDelCli(clasico, 1999));
            await q.close();
        }
    });

    test('una dirección hostil se lee campo a campo, y nunca como código', async () => {
        const p = await abre();
        p.on('dialog', d => { errores.push('dialog: ' + d.message()); d.dismiss(); });
        await comun.calcula(p, [25, 50, 75, 100, 3, 6]);
        await eligeCelda(p, 952);
        // Each: the fragment, the fields it gives (null: it gives no search, and the fields stay
        // as they were), the number selected (null: the one before stays), what the status says.
        const casos = [
            ['<img src=x onerror="document.title=1">,25,50,75/952', [0, 0, 0, 25, 50, 75], 952,
             /^En el enlace, «<img», «src=x», «onerror="document.title=…» no son números de 0 a 200: sus campos quedan a 0\.$/],
            ['25,50,75,100,3,6,1e3,0x10,-5,+7/9999', [25, 50, 75, 100, 3, 6, 0, 0, 0, 7], null,
             /^En el enlace, «1e3», «0x10», «-5» no son .* En el enlace, «9999» no es un número de la rejilla \(del 1 al 2000\)\.$/],
            ['201,5000,2147483647,99999999999999999999,25,50,75/3000', [0, 0, 0, 0, 25, 50, 75], null, /«201», «5000», «2147483647», «99999999999999999999»/],
            ['25,%32%35,75,,100/abc', [25, 25, 75, 0, 100], null, /^En el enlace, «abc» no es un número de la rejilla/],
            ['٢٥,50,75,100/0', [0, 50, 75, 100], null, /^En el enlace, «٢٥» no es un número de 0 a 200: su campo queda a 0\. .*«0»/],
            ['1,'.repeat(100000) + '/7', Array(10).fill(1), 7, /^El enlace trae 100000 números y solo hay 10 campos: se dejan fuera los demás\.$/],
            ['7,3,9/%3Cscript%3Ealert(1)%3C/script%3E', [7, 3, 9], null, /^En el enlace, «<script>alert\(1\)<\/script…» no es/],
            ['"><svg onload=alert(1)>/"><svg onload=alert(1)>', null, null,
             /^El enlace «#"><svg onload=alert\(1\)>…» no da una búsqueda: hacen falta al menos tres números mayores que 0, y no trae ninguno\. En el enlace, «"><svg», «onload=alert\(1\)>» no son números de 0 a 200: sus campos quedan a 0\. En el enlace, «"><svg onload=alert\(1\)>» no es un número de la rejilla \(del 1 al 2000\)\.$/],
            ['25,50,75/952/1', [25, 50, 75], null, /«952\/1» no es un número de la rejilla/],
            ['8,8,8/ 21', [8, 8, 8], 21, /^$/],
        ];
        let campos = [25, 50, 75, 100, 3, 6];
        for (const [fragmento, valores, elegido, porque] of casos) {
            const antes = {elegida: await comun.seleccionada(p), calculos: await p.evaluate(() => document.body.dataset.calculos)};
            await p.evaluate(f => { location.hash = f; }, fragmento);
            if (valores) {
                campos = valores;
                await p.waitForFunction(n => document.body.dataset.calculos === String(n) && document.body.dataset.buscando === '0',
                                        {timeout: 20000}, Number(antes.calculos) + 1);
                assert.equal(await texto(p, 'Label29'), String(delCli(valores.filter(v => v > 0)).found), fragmento.slice(0, 40));
            } else {
                await p.waitForFunction(() => document.getElementById('estado').textContent.startsWith('El enlace'), {timeout: 5000});
                assert.equal(await p.evaluate(() => document.body.dataset.calculos), antes.calculos);
            }
            const esperados = Array.from({length: 10}, (_, k) => String(campos[k] ?? 0));
            assert.deepEqual(await p.$$eval('.giro input', es => es.map(e => e.value)), esperados, fragmento.slice(0, 40));
            const numero = elegido ?? antes.elegida[0];
            assert.deepEqual(await comun.seleccionada(p), [numero], fragmento.slice(0, 40));
            assert.equal(await p.$eval('#buscar', e => e.value), String(numero), fragmento.slice(0, 40));
            assert.equal(await p.evaluate(() => location.hash), `#${campos.slice(0, campos.findLastIndex(v => v > 0) + 1).join(',')}/${numero}`);
            assert.match(await p.$eval('#estado', e => e.textContent), porque, fragmento.slice(0, 40));
        }
        assert.equal(await p.title(), 'Quorel: 8 8 8 → 21');
        assert.equal(await p.$$eval('img, svg, script:not([id]):not([type])', es => es.length), 1, 'only the page\'s own script');
        assert.deepEqual(errores, []);
        await p.close();
    });

    // Another kind of address goes to the module that registered its word, wherever its file
    // stands among the page's: the page put together again with one more file, before all the
    // others, that registers #prueba/.
    test('otra clase de dirección va a quien la registró', async () => {
        const web = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
        const lista = fs.readFileSync(path.join(web, 'CMakeLists.txt'), 'utf8').match(/set\(pagina ([^)]*)\)/)[1].split(/\s+/);
        const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'quorel-pagina-'));
        const prueba = path.join(carpeta, 'prueba.js');
        fs.writeFileSync(prueba, "addressKind('prueba', (resto, page) => { tell(page, 'prueba: ' + resto); });\n");
        const salida = path.join(carpeta, 'quorel.html');
        execFileSync(process.execPath, [
            path.join(web, 'montar.mjs'), '--plantilla', path.join(web, 'quorel.html.in'), '--estilo', path.join(web, 'estilo.css'),
            '--trabajador', path.join(web, 'trabajador.js'), '--modulo', comun.entorno('QUOREL_MODULO'),
            '--salida', salida,
            prueba, ...lista.map(f => path.join(web, 'pagina', f + '.js'))]);
        const p = await abre(pathToFileURL(salida).href + '#prueba/25,50,75%20y%20m%C3%A1s/952');
        const estado = () => p.$eval('#estado', e => e.textContent);
        assert.equal(await estado(), 'prueba: 25,50,75 y más/952');
        assert.deepEqual(await p.$$eval('.giro input', es => es.map(e => e.value)), Array(10).fill('0'));
        assert.equal(await p.evaluate(() => document.body.dataset.calculos), undefined);
        // A word nobody registered is a puzzle that gives no search.
        await p.evaluate(() => { location.hash = '#otra/1,2,3'; });
        await p.waitForFunction(() => document.getElementById('estado').textContent.startsWith('El enlace'));
        assert.match(await estado(), /^El enlace «#otra\/1,2,3» no da una búsqueda/);
        assert.deepEqual(errores, []);
        await p.close();
        fs.rmSync(carpeta, {recursive: true});
    });

    test('con menos de tres números nada cambia', async () => {
        const p = await abre();
        await calcula(p, [25, 50, 75, 100, 3, 6]);
        await eligeCelda(p, 952);
        const antes = [await texto(p, 'Label29'), await texto(p, 'Edit1'), await marcados(p)];
        for (const numeros of [[], [0, 0], [4, 0, 9], ['', 12, 'abc']]) {
            await calcula(p, numeros);
            assert.deepEqual([await texto(p, 'Label29'), await texto(p, 'Edit1'), await marcados(p)], antes);
        }
        assert.deepEqual(await eligeCelda(p, 2), ['50 / 25 = 2']);  // still the ways of the six
        await p.close();
    });

    test('los campos aguantan lo que se les eche', async () => {
        const p = await abre();
        const valor = k => p.$eval(campo(k), e => e.value);
        const pega = async (k, t) => {
            await p.click(campo(k), {clickCount: 3});
            await p.evaluate((sel, t) => {
                const e = document.querySelector(sel);
                e.setRangeText(t, 0, e.value.length, 'end');  // as a paste: not filtered
                e.dispatchEvent(new Event('input'));
            }, campo(k), t);
        };
        const casos = [['7'.repeat(10000), '0'], ['x'.repeat(5000), '0'], ['-2147483649', '0'], ['2147483648', '0'],
                       ['  150', '  150'], ['+199', '+199'], ['250', '200'], ['-5', '0'], ['😀 12', '0'], ['', '0']];
        for (const [pegado, queda] of casos) {
            await pega(0, pegado);
            await p.click('[data-nombre="Memo2"]');  // the focus leaves the field
            assert.equal(await valor(0), queda, pegado.slice(0, 20));
        }
        // Typed, letters and signs beyond the first 65536 characters stay out.
        await p.click(campo(1), {clickCount: 3});
        await p.keyboard.press('Backspace');
        await p.keyboard.type('4x2😀');
        assert.equal(await valor(1), '42');
        // The arrows step by 1 within 0 .. 200 from whatever the field holds.
        for (const [pegado, tecla, queda] of [['2147483647', 'ArrowUp', '200'], ['-2147483648', 'ArrowDown', '0'],
                                              ['abc', 'ArrowUp', '1'], ['17', 'ArrowDown', '16']]) {
            await pega(2, pegado);
            await p.keyboard.press(tecla);
            assert.equal(await valor(2), queda, pegado);
        }
        await calcula(p, [1, 2, 3]);
        assert.equal(await texto(p, 'Label29'), '9');
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('una búsqueda larga no congela la página', async () => {
        const p = await abre();
        await calcula(p, [25, 50, 75, 100, 3, 6]);
        for (let k = 0; k < 10; ++k) {
            await p.click(campo(k), {clickCount: 3});
            await p.keyboard.type(String([168, 200, 1, 200, 134, 200, 200, 198, 200, 200][k]));
        }
        await p.click('[data-nombre="BitBtn1"]');
        // While the worker searches, the page answers at once and a cell still lists its way.
        assert.equal(await p.evaluate(() => document.body.dataset.buscando), '1');
        const espera = await p.evaluate(() => new Promise(listo => {
            const desde = performance.now();
            setTimeout(() => listo(performance.now() - desde), 0);
        }));
        assert.ok(espera < 100, `the page waited ${espera} ms`);
        assert.deepEqual(await eligeCelda(p, 2), ['50 / 25 = 2']);
        assert.equal(await p.evaluate(() => document.body.dataset.buscando), '1', 'the search ended too soon to tell');
        await p.waitForFunction(() => document.body.dataset.buscando === '0', {timeout: 300000});
        assert.equal(await texto(p, 'Label29'), String(delCli([168, 200, 1, 200, 134, 200, 200, 198, 200, 200]).found));
        await p.close();
    });

    test('mientras busca se ve, y pulsar otra vez cancela la búsqueda en curso', async () => {
        // On one worker, where the long numbers take seconds whatever the machine's cores.
        const p = await abre(`${pathToFileURL(pagina).href}?trabajadores=1`);
        await calcula(p, [25, 50, 75, 100, 3, 6]);
        const largos = [168, 200, 1, 200, 134, 200, 200, 198, 200, 200];
        const aspecto = () => p.evaluate(() => ({
            buscando: document.body.dataset.buscando,
            estado: document.getElementById('estado').textContent,
            boton: getComputedStyle(document.querySelector('[data-nombre="BitBtn1"]')).backgroundImage,
            rejilla: getComputedStyle(document.querySelector('[data-nombre="StringGrid1"]')).opacity,
        }));
        const quieto = await aspecto();
        await comun.escribe(p, largos);
        await p.click('[data-nombre="BitBtn1"]');
        const buscando = await aspecto();
        assert.equal(buscando.buscando, '1');
        assert.equal(buscando.estado, 'Calculando…');
        assert.notEqual(buscando.boton, quieto.boton, 'the button looks pressed');
        assert.ok(Number(buscando.rejilla) < 0.5 && Number(quieto.rejilla) === 1, 'the old marks fade');
        // Forty-two presses, then other numbers: only the last search is made, and at once.
        const antes = Number(await p.evaluate(() => document.body.dataset.calculos));
        for (let k = 0; k < 42; ++k) await p.click('[data-nombre="BitBtn1"]');
        await comun.escribe(p, [1, 2, 3]);
        const desde = Date.now();
        await p.click('[data-nombre="BitBtn1"]');
        await comun.esperaLaBusqueda(p);
        const tardo = Date.now() - desde;
        assert.equal(Number(await p.evaluate(() => document.body.dataset.calculos)), antes + 1);
        assert.equal(await texto(p, 'Label29'), '9');
        assert.deepEqual(await aspecto(), quieto);
        // One search of the long numbers takes seconds; the cancelled ones never ran on.
        await comun.escribe(p, largos);
        const desdeLargo = Date.now();
        await p.click('[data-nombre="BitBtn1"]');
        await comun.esperaLaBusqueda(p);
        assert.ok(tardo < Date.now() - desdeLargo, `1 2 3 took ${tardo} ms after the presses`);
        await p.close();
    });
});
