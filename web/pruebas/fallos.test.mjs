// The page attacked: a number above the limit that reaches the search without the focus
// leaving its field, a worker that fails (a host's policy, an error thrown in it), typing
// through an input method, the time of a short search at the browser's coarse clock; and the
// number box, the grid, the address and the title, which must tell the same number (or the
// status line why not) whatever is typed, linked or gone back to.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';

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

// What the page says of the number it shows: the box, the cell selected, the address's number,
// the title's, the status line.
const dice = async p => ({
    caja: await p.$eval('#buscar', e => e.value),
    elegida: (await comun.seleccionada(p)).map(String),
    direccion: await p.evaluate(() => location.hash),
    titulo: await p.title(),
    estado: await estado(p),
});

// The same number in the box, the grid, the address and the title.
async function coinciden(p, n, numeros, porque = '') {
    assert.deepEqual(await dice(p), {caja: String(n), elegida: [String(n)], direccion: `#${numeros.join(',')}/${n}`,
                                     titulo: `Quorel: ${numeros.filter(v => v > 0).join(' ')} → ${n}`, estado: porque});
}

const clasico = [25, 50, 75, 100, 3, 6];
const enlace = fragmento => pathToFileURL(pagina).href + fragmento;
const campos = p => p.$$eval('.giro input', es => es.map(e => Number(e.value)));
const calculos = p => p.evaluate(() => Number(document.body.dataset.calculos || 0));

describe('el cuadro de número, la rejilla y la dirección dicen lo mismo', () => {
    test('lo que se escribe en el cuadro es lo elegido, o se dice por qué no', async () => {
        const p = await abre();
        await comun.calcula(p, clasico);
        const escribeEnLaCaja = async texto => {
            await p.click('#buscar', {clickCount: 3});
            await p.keyboard.press('Backspace');
            await p.keyboard.type(texto);
        };
        // 200 is selected on the way to 2001, which is none of the grid's: the status says so
        // until the box is left, which then shows the number selected.
        await escribeEnLaCaja('2001');
        assert.deepEqual(await dice(p), {caja: '2001', elegida: ['200'], direccion: '#25,50,75,100,3,6/200',
                                         titulo: 'Quorel: 25 50 75 100 3 6 → 200',
                                         estado: '«2001» no es un número de la rejilla (del 1 al 2000).'});
        await p.click('[data-nombre="Memo2"]');
        await coinciden(p, 200, clasico);
        // Zeros before a number do not cut it short.
        await escribeEnLaCaja('00952');
        assert.equal(await p.$eval('#buscar', e => e.value), '00952');
        assert.deepEqual(await comun.seleccionada(p), [952]);
        assert.deepEqual(await comun.memo(p), comun.formasDelCli(clasico)[952]);
        await p.keyboard.press('Tab');
        await coinciden(p, 952, clasico);
        // Enter looks the number up, a pasted one too.
        await p.click('#buscar', {clickCount: 3});
        await p.evaluate(() => { document.getElementById('buscar').value = ' 340 '; });
        await p.keyboard.press('Enter');
        assert.deepEqual(await comun.seleccionada(p), [340]);
        assert.equal(await p.$eval('#cercanos', e => e.textContent), comun.cercanosDelCli(clasico, 340));
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('un enlace con un número fuera de la rejilla calcula y dice por qué no elige nada', async () => {
        const p = await abre(enlace('#25,50,75/99999'));
        await comun.esperaLaBusqueda(p);
        assert.equal(await texto(p, 'Label29'), String(delCli([25, 50, 75]).found));
        // Nothing was selected before: the grid's first cell stays, and all say it.
        const porque = n => `En el enlace, «${n}» no es un número de la rejilla (del 1 al 2000).`;
        await coinciden(p, 1, [25, 50, 75], porque('99999'));
        await p.evaluate(() => { location.hash = '#25,50,75/952'; });
        await p.waitForFunction(() => document.body.dataset.calculos === '2' && document.body.dataset.buscando === '0');
        await coinciden(p, 952, [25, 50, 75]);
        for (const [k, numero] of ['0', '2001', '-1', '1e3', '952/13'].entries()) {
            await p.evaluate(f => { location.hash = f; }, `#25,50,75/${numero}`);
            await p.waitForFunction(n => document.body.dataset.calculos === String(n) && document.body.dataset.buscando === '0',
                                    {}, k + 3);
            await coinciden(p, 952, [25, 50, 75], porque(numero));
        }
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('una dirección con espacios, + o ; da sus números', async () => {
        const p = await abre();
        const formas = comun.formasDelCli(clasico);
        for (const [k, fragmento] of ['#25%2050%2075%20100%203%206/952', '#25+50+75+100+3+6/951', '#25;50;75;100;3;6/950',
                                      '#25, 50 ,75 ; 100  3+6/ 949 ', '#%2025,50,75,100,3,6,0,0/948'].entries()) {
            await comun.escribe(p, [1, 2, 3]);
            await p.evaluate(f => { location.hash = f; }, fragmento);
            await p.waitForFunction(n => document.body.dataset.calculos === String(n) && document.body.dataset.buscando === '0',
                                    {}, k + 1);
            assert.deepEqual(await campos(p), [...clasico, 0, 0, 0, 0], fragmento);
            assert.equal(await texto(p, 'Label29'), '1602', fragmento);
            await coinciden(p, 952 - k, clasico);
            assert.deepEqual(await comun.memo(p), formas[952 - k] || comun.sinSolucion(952 - k), fragmento);
        }
        await p.close();
    });

    test('una dirección que no da una búsqueda lo dice, y nada más cambia', async () => {
        const tres = 'hacen falta al menos tres números mayores que 0, y trae dos.';
        // Opened first: nothing to keep, the address stays as it came.
        const p = await abre(enlace('#1,2/5'));
        assert.equal(await estado(p), `El enlace «#1,2/5» no da una búsqueda: ${tres}`);
        assert.deepEqual(await campos(p), Array(10).fill(0));
        assert.equal(await p.evaluate(() => location.hash), '#1,2/5');
        // Gone back to after a calculation: the fields, the grid and the address keep it.
        await comun.calcula(p, clasico);
        await comun.eligeCelda(p, 952);
        await coinciden(p, 952, clasico);
        await p.goBack();
        await p.waitForFunction(() => document.getElementById('estado').textContent !== '');
        assert.deepEqual(await campos(p), [...clasico, 0, 0, 0, 0]);
        assert.equal(await texto(p, 'Label29'), '1602');
        assert.deepEqual(await comun.marcados(p), delCli(clasico).numbers.map(e => e.n));
        await coinciden(p, 952, clasico, `El enlace «#1,2/5» no da una búsqueda: ${tres}`);
        // What it could not read is said too.
        await p.evaluate(() => { location.hash = '#1e3,7,x/5'; });
        await p.waitForFunction(() => document.getElementById('estado').textContent.includes('1e3'));
        assert.equal(await estado(p), 'El enlace «#1e3,7,x/5» no da una búsqueda: hacen falta al menos tres números ' +
                                      'mayores que 0, y trae uno. En el enlace, «1e3», «x» no son números de 0 a 200: ' +
                                      'sus campos quedan a 0.');
        await coinciden(p, 952, clasico, await estado(p));
        // The next press is a new calculation: the reason is gone.
        await comun.calcula(p, [1, 2, 3]);
        await coinciden(p, 952, [1, 2, 3]);
        assert.equal(await calculos(p), 2);
        await p.close();
    });

    test('tras CALCULAR, el cuadro y los más cercanos son los de los números nuevos', async () => {
        const p = await abre();
        await comun.calcula(p, clasico);
        await comun.eligeCelda(p, 340);
        const memoAntes = await comun.memo(p);
        for (const numeros of [[1, 2, 3], [7, 7, 7, 7], clasico]) {
            await comun.calcula(p, numeros);
            assert.equal(await p.$eval('#cercanos', e => e.textContent), comun.cercanosDelCli(numeros, 340), numeros.join(' '));
            await coinciden(p, 340, numeros);
            assert.deepEqual(await comun.memo(p), memoAntes, 'the way box keeps the window\'s behaviour');
        }
        await p.close();
    });

    test('Enter en un campo calcula', async () => {
        const p = await abre();
        await comun.escribe(p, clasico);
        await p.keyboard.press('Enter');
        await comun.esperaLaBusqueda(p);
        assert.equal(await texto(p, 'Label29'), '1602');
        await p.click(campo(2), {clickCount: 3});
        await p.keyboard.type('0');
        await p.keyboard.press('Enter');
        await p.waitForFunction(() => document.body.dataset.calculos === '2' && document.body.dataset.buscando === '0');
        assert.equal(await texto(p, 'Label29'), String(delCli([25, 50, 100, 3, 6]).found));
        await p.close();
    });
});
