// The page attacked: a number above the limit that reaches the search without the focus
// leaving its field, a worker that fails (a host's policy, an error thrown in it), typing
// through an input method, and the time of a short search at the browser's coarse clock.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';

import * as comun from './comun.mjs';
import {campo, delCli, escribe, esperaLaBusqueda, marcados, modulo, pagina, sirve, texto} from './comun.mjs';

let navegador, errores = [];
before(async () => { navegador = await comun.lanza(); });
after(async () => navegador && navegador.close());

const abre = (url, vista) => comun.abre(navegador, errores, url, vista);
const estado = p => p.$eval('#estado', e => e.textContent);
const pulsaSinFoco = p => p.$eval('[data-nombre="BitBtn1"]', b => b.click());  // as Safari's buttons do

describe('la página atacada', () => {
    test('un número por encima de 200 no llega a la búsqueda', async () => {
        const p = await abre();
        const cli = delCli([25, 50, 200, 100, 3, 6]);
        for (const [escrito, queda] of [['5000', '200'], ['2147483647', '200'], ['201', '200']]) {
            await escribe(p, [25, 50, 0, 100, 3, 6]);
            // The field keeps the focus: the press reads what it holds, unchecked until now.
            await p.click(campo(2), {clickCount: 3});
            await p.keyboard.type(escrito);
            await pulsaSinFoco(p);
            await esperaLaBusqueda(p);
            assert.equal(await texto(p, 'Label29'), String(cli.found), escrito);
            assert.deepEqual(await marcados(p), cli.numbers.map(e => e.n), escrito);
            assert.equal(await p.$eval(campo(2), e => e.value), queda, escrito);
        }
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('la entrada del módulo rechaza lo que no está entre 0 y 200', async () => {
        const {ex, texto: dejado} = await modulo();
        const entradas = () => new Int32Array(ex.memory.buffer, ex.quorel_entradas(), 10);
        const casos = [[[25, 50, 5000, 100, 3, 6], '5000'], [[25, 50, 75, -1, 3, 6], '-1'],
                       [[2147483647, 1, 2], '2147483647'], [[1, 2, 3, 4, 5, 6, 7, 8, 9, -2147483648], '-2147483648']];
        for (const [valores, malo] of casos) {
            entradas().fill(0);
            entradas().set(valores);
            assert.equal(ex.quorel_prepara(), -1, malo);
            assert.equal(dejado(ex.quorel_longitud()), `el número ${malo} está fuera del intervalo de 0 a 200`);
            ex.quorel_busca();  // after a refusal, the search has nothing to do
            assert.equal(ex.quorel_encontrados(), 0, malo);
        }
        entradas().fill(0);
        entradas().set([25, 50, 200, 0, 3, 6]);
        assert.equal(ex.quorel_prepara(), 5);
        ex.quorel_busca();
        assert.equal(ex.quorel_encontrados(), delCli([25, 50, 200, 3, 6]).found);
    });

    test('sin WebAssembly la página lo dice en vez de quedarse en blanco', async () => {
        const sitio = await sirve(pagina, {cabeceras: {'Content-Security-Policy': "script-src 'unsafe-inline'"}});
        const p = await navegador.newPage();
        await p.goto(sitio.url);
        await p.waitForFunction(() => document.body.innerText.includes('WebAssembly'), {timeout: 20000});
        assert.match(await estado(p), /^Quorel no puede funcionar aquí: este sitio no permite WebAssembly/);
        await p.close();
        await sitio.cierra();
    });

    test('un trabajador que no puede empezar se dice y la página sigue', async () => {
        const sitio = await sirve(pagina, {cabeceras: {
            'Content-Security-Policy': "script-src 'unsafe-inline' 'wasm-unsafe-eval'; worker-src 'none'"}});
        const p = await abre(sitio.url);
        for (let vez = 0; vez < 2; ++vez) {
            await escribe(p, [25, 50, 75, 100, 3, 6]);
            await p.click('[data-nombre="BitBtn1"]');
            await p.waitForFunction(() => document.body.dataset.buscando === '0', {timeout: 20000});
            assert.match(await estado(p), /^No se pudo calcular: .*worker-src/);
            assert.equal(await texto(p, 'Label29'), '-');
        }
        assert.deepEqual(await comun.eligeCelda(p, 37), ['37']);  // the page still answers
        await p.close();
        await sitio.cierra();
    });

    test('un error en el trabajador se dice, y el siguiente cálculo empieza de nuevo', async () => {
        const p = await abre();
        await comun.calcula(p, [1, 2, 3]);
        assert.equal(await texto(p, 'Label29'), '9');
        // Every search the worker is given from now on throws, as a fault of its code would.
        const [trabajador] = p.workers();
        await trabajador.evaluate(() => {
            const atiende = self.onmessage;
            self.onmessage = m => {
                if (m.data.type === 'search') throw new Error('fallo a propósito');
                return atiende(m);
            };
        });
        await escribe(p, [25, 50, 75, 100, 3, 6]);
        await p.click('[data-nombre="BitBtn1"]');
        await p.waitForFunction(() => document.body.dataset.buscando === '0', {timeout: 20000});
        assert.match(await estado(p), /^No se pudo calcular: .*fallo a propósito/);
        assert.equal(await texto(p, 'Label29'), '9');
        assert.deepEqual(await comun.eligeCelda(p, 7), ['3 * 2 = 6', '6 + 1 = 7']);  // still the last result
        await p.click('[data-nombre="BitBtn1"]');
        await esperaLaBusqueda(p);
        assert.equal(await texto(p, 'Label29'), '1602');
        await p.close();
    });

    test('escribir con un método de entrada no repite las cifras', async () => {
        const p = await abre();
        const cdp = await p.createCDPSession();
        // What an input method sends: the text composed so far, again and again, then the text.
        const compone = async (pasos, final) => {
            for (const t of pasos)
                await cdp.send('Input.imeSetComposition', {text: t, selectionStart: t.length, selectionEnd: t.length});
            await cdp.send('Input.insertText', {text: final});
        };
        for (const [antes, pasos, final, queda] of [['', ['1', '1e', '1e3'], '1e3', '13'],
                                                    ['5', ['1', '12'], '12', '512'],
                                                    ['7', ['x', 'xy'], 'xy', '7']]) {
            await p.click(campo(0), {clickCount: 3});
            await p.keyboard.press('Backspace');
            await p.keyboard.type(antes);
            await compone(pasos, final);
            assert.equal(await p.$eval(campo(0), e => e.value), queda, pasos.join(' '));
        }
        await p.close();
    });

    test('el tiempo de una búsqueda corta no es 0', async () => {
        const p = await abre();
        for (const numeros of [[1, 2, 3], [4, 2, 8], [1, 1, 1], [5, 5, 7]]) {
            await comun.calcula(p, numeros);
            const escrito = await texto(p, 'Edit1');
            const ms = Number(escrito.replace(',', '.'));
            assert.ok(Number.isFinite(ms) && ms > 0, `${numeros.join(' ')}: ${escrito}`);
        }
        await p.close();
    });
});
