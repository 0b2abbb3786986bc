// The practice round and the challenge, played in Chromium as a player plays them, by the
// controls' accessible names, on a desktop with the mouse and on a phone with touch: rounds
// drawn from a seed (the same as quorel-cli --draw deals), ended by the clock and by "Ya",
// answered right, near and wrong; a challenge link that shows nothing of its answer before its
// end; and "Compartir".
//
// The clock is driven, not waited for: the page reads performance.now(), which each page here
// offsets by what quorelAdelanta(seconds) adds.
import {execFileSync} from 'node:child_process';
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';

import * as comun from './comun.mjs';
import {delCli, memo, texto} from './comun.mjs';

const telefono = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

let navegador, errores = [];
before(async () => { navegador = await comun.lanza(); });
after(async () => navegador && navegador.close());

// The page at that address (after the file's own), with its clock driven and the page's
// questions answered as `responde` says (true: accept).
async function abre(fragmento = '', vista = comun.escritorio, responde = () => true) {
    const p = await navegador.newPage();
    p.on('pageerror', e => errores.push(e.message));
    p.preguntas = [];
    p.on('dialog', async d => {
        p.preguntas.push(d.message());
        await (responde(d.message()) ? d.accept() : d.dismiss());
    });
    await p.evaluateOnNewDocument(() => {
        const real = performance.now.bind(performance);
        let adelanto = 0;
        performance.now = () => real() + adelanto;
        window.quorelAdelanta = segundos => { adelanto += segundos * 1000; };
    });
    await p.setViewport(vista);
    await p.goto(pathToFileURL(comun.pagina).href + fragmento);
    await p.waitForFunction(() => document.body.dataset.lista === 'si', {timeout: 20000});
    return p;
}

const pulsa = comun.pulsa;

async function responde(p, respuesta) {
    await pulsa(p, 'Tu solución');
    await p.keyboard.type(respuesta);
}

const sorteo = (semilla, grandes) => JSON.parse(execFileSync(comun.entorno('QUOREL_CLI'),
    ['--draw', '--json', '--seed', String(semilla), ...(grandes === undefined ? [] : ['--large', String(grandes)])]));

const campos = p => p.$$eval('[data-nombre^="SpinEdit"] input', es => es.map(e => Number(e.value)));
const fin = p => p.waitForFunction(() => document.body.dataset.ronda === 'terminada', {timeout: 20000});
const lee = (p, selector) => p.$eval(selector, e => e.textContent);

// What a player could see or hear of the answer while a round is on: whatever is visible on
// the page (the way box, the count, the nearest numbers...), and what the live regions say.
async function aLaVista(p) {
    return p.evaluate(() => {
        const visibles = [...document.querySelectorAll('[data-nombre], #extra *')]
            .filter(e => e.checkVisibility({visibilityProperty: true}));
        return {
            nombres: visibles.map(e => e.dataset.nombre).filter(Boolean),
            textos: visibles.map(e => e.value ?? e.textContent).join('\n'),
            anuncio: document.getElementById('anuncio').textContent,
        };
    });
}

// Nothing that tells the answer is in sight or said: not the grid, the count, the time nor
// the way box, and no line of the target's way.
async function nadaDeLaRespuesta(p, numeros, objetivo) {
    const vista = await aLaVista(p);
    for (const oculto of ['StringGrid1', 'Memo2', 'Label29', 'Edit1'])
        assert.ok(!vista.nombres.includes(oculto), `${oculto} is covered`);
    const lineas = comun.formasDelCli(numeros)[objetivo] ?? [];
    for (const linea of lineas.filter(l => l.includes('='))) {
        assert.ok(!vista.textos.includes(linea), linea);
        assert.ok(!vista.anuncio.includes(linea), linea);
    }
    assert.ok(!vista.anuncio.includes('Encontrados'), vista.anuncio);
}

// Three answers to a drawn round: the target itself when it is reached, a reached number 1 to
// 5 away, and one more than 10 away; with their points.
function respuestas(numeros, objetivo) {
    const formas = comun.formasDelCli(numeros);
    const cerca = [1, -1, 2, -2, 3, -3, 4, -4, 5, -5].map(d => objetivo + d).find(n => formas[n]);
    const lejos = Object.keys(formas).map(Number).find(n => Math.abs(n - objetivo) > 10);
    return [[String(objetivo), formas[objetivo] ? 10 : 0], [String(cerca), 7], [String(lejos), 0]];
}

// The best answer as the page words it, from quorel-cli's ways.
function loMejor(numeros, objetivo) {
    const formas = comun.formasDelCli(numeros);
    if (formas[objetivo]) return ['Lo mejor posible: exacto', ...formas[objetivo]];
    const [cercano] = delCli(['--target', objetivo, ...numeros]).targets[0].nearest
        .sort((a, b) => a.distance - b.distance);
    return [`Lo mejor posible: ${cercano.n} (a ${cercano.distance})`, ...cercano.lines];
}

// The module's draw, which the page deals from, is the companion's, seed for seed: the same
// C++ compiled to WebAssembly and run natively. The largest seed goes over as a negative i32.
test('el sorteo del módulo es el de quorel-cli --draw', async () => {
    const {ex} = await comun.modulo();
    for (const semilla of [0, 1, 2, 12345, 2 ** 31 - 1, 2 ** 31, 4294967295, ...Array.from({length: 40}, (_, k) => 7919 * k + 3)])
        for (const grandes of [undefined, 0, 1, 2, 3, 4]) {
            const dado = new Int32Array(ex.memory.buffer, ex.quorel_ronda(semilla, grandes ?? -1), 7);
            const {numbers, target} = sorteo(semilla, grandes);
            assert.deepEqual([...dado], [...numbers, target], `${semilla} ${grandes}`);
        }
});

for (const [donde, vista] of [['escritorio', comun.escritorio], ['teléfono', telefono]])
describe(`la ronda de práctica (${donde})`, () => {
    // Seeds whose targets are reached (the first two) and one whose target is not.
    test('una ronda de una semilla, terminada con «Ya»: acertada, cerca y fallada', async () => {
        const p = await abre('', vista);
        let rondas = 0, puntos = 0;
        for (const [semilla, grandes] of [[12345, 2], [7, 1], [2026, 4]]) {
            const {numbers, target} = sorteo(semilla, grandes);
            for (const [respuesta, vale] of respuestas(numbers, target)) {
                await p.evaluate(f => { location.hash = f; }, `#ronda/${semilla}/${grandes}`);
                await p.waitForFunction(() => document.body.dataset.ronda === 'en-juego');
                assert.deepEqual(await campos(p), [...numbers, 0, 0, 0, 0]);
                assert.equal(await lee(p, '#objetivo'), String(target));
                await nadaDeLaRespuesta(p, numbers, target);
                await responde(p, respuesta);
                await pulsa(p, 'Ya');
                await fin(p);
                rondas += 1;
                puntos += vale;
                const resultado = (await lee(p, '#resultado')).split('\n');
                assert.ok(resultado[0].endsWith(`${vale} puntos.`), `${semilla} ${respuesta}: ${resultado[0]}`);
                assert.deepEqual(resultado.slice(1), loMejor(numbers, target));
                assert.equal(await lee(p, '#puntuacion'), `Rondas: ${rondas}. Puntos: ${puntos}.`);
                // Uncovered as CALCULAR would leave it, with the target selected.
                assert.equal(await texto(p, 'Label29'), String(delCli(numbers).found));
                assert.deepEqual(await memo(p), comun.formasDelCli(numbers)[target] ?? comun.sinSolucion(target));
                assert.ok((await aLaVista(p)).nombres.includes('StringGrid1'));
            }
        }
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('la ronda del botón, con reloj de 30 s, termina al llegar a 0 y avisa a los 10 s', async () => {
        const p = await abre('', vista);
        await p.select('::-p-aria(¿Cuántos grandes?)', '3');
        await p.select('::-p-aria(Reloj)', '30');
        await pulsa(p, 'Ronda de práctica');
        const semilla = Number((await p.evaluate(() => location.hash)).match(/^#ronda\/(\d+)\/3$/)[1]);
        const {numbers, target} = sorteo(semilla, 3);
        assert.deepEqual(await campos(p), [...numbers, 0, 0, 0, 0]);
        assert.equal(await lee(p, '#cuenta'), '30 s');
        await responde(p, String(target + 4));
        await p.evaluate(() => quorelAdelanta(20.5));
        await p.waitForFunction(() => document.getElementById('anuncio').textContent === 'Quedan 10 segundos.');
        // The time typing took is on the clock too.
        const quedan = Number((await lee(p, '#cuenta')).match(/^(\d+) s$/)[1]);
        assert.ok(quedan >= 1 && quedan <= 10, String(quedan));
        await nadaDeLaRespuesta(p, numbers, target);
        await p.evaluate(() => quorelAdelanta(10));
        await fin(p);
        assert.equal(await lee(p, '#cuenta'), '0 s');
        const formas = comun.formasDelCli(numbers);
        const [primera] = (await lee(p, '#resultado')).split('\n');
        assert.equal(primera, formas[target + 4] ? `Tu resultado: ${target + 4}, a 4 del ${target}. 7 puntos.`
                                                 : `El ${target + 4} no sale con estos números. 0 puntos.`);
        // The answer is read aloud with the score.
        assert.ok((await lee(p, '#anuncio')).includes('Rondas: 1.'));
        await p.close();
    });

    test('CALCULAR, un enlace o una ronda nueva durante la ronda preguntan «¿Abandonar la ronda?»', async () => {
        let abandona = false;
        const p = await abre('#ronda/99', vista, () => abandona);
        const {numbers, target} = sorteo(99);
        assert.deepEqual(await campos(p), [...numbers, 0, 0, 0, 0]);
        assert.equal(await lee(p, '#objetivo'), String(target));
        await pulsa(p, 'CALCULAR');
        assert.deepEqual(p.preguntas, ['¿Abandonar la ronda?']);
        await nadaDeLaRespuesta(p, numbers, target);
        await p.evaluate(() => { location.hash = '#1,2,3/6'; });
        await p.waitForFunction(() => location.hash === '#ronda/99');
        assert.equal(p.preguntas.length, 2);
        await pulsa(p, 'Ronda de práctica');
        assert.equal(p.preguntas.length, 3);
        assert.deepEqual(await campos(p), [...numbers, 0, 0, 0, 0]);
        assert.equal(await lee(p, '#objetivo'), String(target));
        await nadaDeLaRespuesta(p, numbers, target);
        abandona = true;
        await pulsa(p, 'CALCULAR');
        await comun.esperaLaBusqueda(p);
        assert.equal(await p.evaluate(() => document.body.dataset.ronda), 'abandonada');
        assert.equal(await texto(p, 'Label29'), String(delCli(numbers).found));
        assert.equal(await lee(p, '#puntuacion'), '');
        await p.close();
    });
});

describe('el reto', () => {
    for (const [donde, vista] of [['escritorio', comun.escritorio], ['teléfono', telefono]])
    test(`un enlace de reto no deja ver nada de la respuesta hasta «Ver la solución» (${donde})`, async () => {
        const clasico = [25, 50, 75, 100, 3, 6];
        const p = await abre('#reto/25,50,75,100,3,6/952', vista);
        assert.equal(await lee(p, '#reto'), 'Reto: consigue el 952 con estos números');
        assert.equal(await lee(p, '#objetivo'), '952');
        assert.equal(await lee(p, '#cuenta'), 'sin reloj');
        assert.deepEqual(await campos(p), [...clasico, 0, 0, 0, 0]);
        assert.deepEqual(await memo(p), ['']);
        await nadaDeLaRespuesta(p, clasico, 952);
        assert.equal(await p.evaluate(() => document.activeElement.id), 'solucion');
        await pulsa(p, 'Ver la solución');
        await fin(p);
        assert.deepEqual(await memo(p), comun.formasDelCli(clasico)[952]);
        assert.deepEqual((await lee(p, '#resultado')).split('\n'),
                         ['Sin respuesta. 0 puntos.', ...loMejor(clasico, 952)]);
        await p.close();
    });

    test('con reloj, el reto corre y acaba solo; un reto que no vale dice por qué', async () => {
        const p = await abre('#reto/1,2,3,4/10/40');
        assert.equal(await lee(p, '#cuenta'), '40 s');
        await responde(p, '10');
        await p.evaluate(() => quorelAdelanta(41));
        await fin(p);
        assert.equal((await lee(p, '#resultado')).split('\n')[0], 'Exacto: 10. 10 puntos.');
        for (const [enlace, dice] of [
            ['#reto/1,2/10', 'Este reto no se puede abrir: hacen falta de 3 a 10 números mayores que 0.'],
            ['#reto/1,2,3,201/10', 'Este reto no se puede abrir: los números han de ser de 0 a 200, separados por comas.'],
            ['#reto/1,2,3/2001', 'Este reto no se puede abrir: el objetivo ha de ser un número de 1 a 2000.'],
            ['#reto/1,2,3/6/0', 'Este reto no se puede abrir: el reloj ha de ser de 1 a 600 segundos.'],
            ['#ronda/4294967296', 'Esta ronda no se puede abrir: su semilla ha de ser un número de 0 a 4294967295.'],
            ['#ronda/5/9', 'Esta ronda no se puede abrir: tras la semilla solo puede ir cuántos grandes, de 0 a 4.'],
        ]) {
            await p.evaluate(f => { location.hash = f; }, enlace);
            await p.waitForFunction(d => document.getElementById('estado').textContent === d, {timeout: 5000}, dice);
            assert.deepEqual(await campos(p), [1, 2, 3, 4, 0, 0, 0, 0, 0, 0], enlace);
        }
        await p.close();
    });

    test('«Compartir» da el enlace o el reto: por la hoja del sistema, o copiado', async () => {
        const p = await abre('#25,50,75,100,3,6/952');
        await p.waitForFunction(() => document.body.dataset.calculos === '1');
        await p.evaluate(() => {
            Object.defineProperty(navigator, 'share', {value: undefined, configurable: true, writable: true});
            window.copiado = [];
            Object.defineProperty(navigator, 'clipboard', {value: {writeText: async t => { window.copiado.push(t); }}});
        });
        await pulsa(p, 'Compartir');
        await pulsa(p, 'Reto');
        await p.waitForFunction(() => document.getElementById('estado').textContent === 'Enlace copiado');
        const base = pathToFileURL(comun.pagina).href;
        assert.deepEqual(await p.evaluate(() => window.copiado), [`${base}#reto/25,50,75,100,3,6/952/40`]);
        await p.evaluate(() => {
            window.compartido = [];
            navigator.share = async datos => { window.compartido.push(datos.url); };
        });
        await p.select('::-p-aria(Reloj)', 'sin');
        await pulsa(p, 'Compartir');
        await pulsa(p, 'Reto');
        await pulsa(p, 'Compartir');
        await pulsa(p, 'Enlace');
        await p.waitForFunction(() => window.compartido.length === 2);
        assert.deepEqual(await p.evaluate(() => window.compartido),
                         [`${base}#reto/25,50,75,100,3,6/952`, `${base}#25,50,75,100,3,6/952`]);
        // The challenge link, opened, is the puzzle with its answer covered.
        const q = await abre('#reto/25,50,75,100,3,6/952');
        await nadaDeLaRespuesta(q, [25, 50, 75, 100, 3, 6], 952);
        await q.close();
        await p.close();
    });
});
