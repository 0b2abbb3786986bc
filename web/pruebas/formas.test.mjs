// The distinct ways of the selected number and the checker of "Tu solución", in Chromium by
// the controls' accessible names: the count, the difficulty and the list as quorel-cli's --ways
// gives them, 20 at a time; the checker's words as its --check; ten numbers counted off the
// page's thread, with "Contando…" and "Cancelar"; a round answered with a way.
import {execFileSync, spawnSync} from 'node:child_process';
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';

import * as comun from './comun.mjs';

const telefono = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

let navegador, errores = [];
before(async () => { navegador = await comun.lanza(); });
after(async () => navegador && navegador.close());

// quorel-cli's JSON, whatever its status (1 for a way that is wrong).
const cli = args => JSON.parse(spawnSync(comun.entorno('QUOREL_CLI'), ['--json', ...args.map(String)],
    {env: {...process.env, LC_ALL: 'C.UTF-8'}, encoding: 'utf8'}).stdout);
const formasDelCli = (numeros, x, cuantas) => cli([...numeros, '--ways', x, '--max-ways', cuantas]).ways[0];

const pulsa = comun.pulsa;

const lee = (p, selector) => p.$eval(selector, e => e.textContent);
const esperaTexto = (p, selector, texto) =>
    p.waitForFunction((s, t) => document.querySelector(s).textContent === t, {timeout: 20000}, selector, texto);
const lista = p => p.$$eval('#formas-lista li', es => es.map(e => e.textContent));
const comoLaPagina = formas => formas.list.map((f, k) => `Forma ${k + 1}:\n${f.lines.join('\n')}`);

// The number typed into the number box, which selects it.
async function busca(p, n) {
    await p.click('#buscar', {clickCount: 3});
    await p.keyboard.press('Backspace');
    await p.keyboard.type(String(n));
}

for (const [donde, vista] of [['escritorio', comun.escritorio], ['teléfono', telefono]])
describe(`las formas distintas y el comprobador (${donde})`, () => {
    test('cuenta, dificultad y lista de 20 en 20, como quorel-cli --ways', async () => {
        const numeros = [25, 50, 75, 100, 3, 6];
        const p = await comun.abre(navegador, errores, pathToFileURL(comun.pagina).href + '#25,50,75,100,3,6/952', vista);
        for (const [x, veces] of [[952, 1], [100, 3], [340, 0]]) {
            await busca(p, x);
            const cli = formasDelCli(numeros, x, 20 * Math.max(veces, 1));
            await esperaTexto(p, '#formas-cuenta', `Formas distintas: ${cli.count} (${cli.difficulty})`);
            for (let k = 0; k < veces; ++k) {
                await pulsa(p, k === 0 ? 'Verlas' : 'Ver más');
                await p.waitForFunction(n => document.querySelectorAll('#formas-lista li').length === n, {},
                                        Math.min(cli.count, 20 * (k + 1)));
            }
            assert.deepEqual(await lista(p), comoLaPagina(cli).slice(0, 20 * veces), String(x));
            assert.equal(await p.$eval('#verlas', e => e.hidden), veces === 0 || cli.count <= 20 * veces, String(x));
        }
        // Read aloud from a status region of its own.
        assert.equal(await p.$eval('#formas-cuenta', e => e.getAttribute('role')), 'status');
        assert.deepEqual(errores, []);
        await p.close();
    });

    test('«Comprobar» dice lo que dice quorel-cli --check', async () => {
        const numeros = [25, 50, 75, 100, 3, 6];
        const p = await comun.abre(navegador, errores, pathToFileURL(comun.pagina).href + '#25,50,75,100,3,6/952', vista);
        await p.waitForFunction(() => document.body.dataset.calculos === '1');
        for (const forma of ['75*3; 100+6; 225*106; 23850-50; 23800/25', '(75*3*(100+6)-50)/25',
                             '75 × 3 = 225\n225 : 25 = 9', '25 * 50 = 1250\n1250 - 25 = 1225', 'x + 1', '100*6+75*3+50']) {
            await pulsa(p, 'Tu solución');
            await p.keyboard.down('Control');
            await p.keyboard.press('a');
            await p.keyboard.up('Control');
            await p.keyboard.press('Backspace');
            await p.keyboard.type(forma);
            await pulsa(p, 'Comprobar');
            const {message} = cli([...numeros, '--check', forma, '--target', 952]).check;
            await esperaTexto(p, '#comprobacion', message);
        }
        await p.close();
    });
});

describe('tras cada cálculo', () => {
    test('las formas y el comprobador siguen al nuevo resultado, aunque la celda no cambie', async () => {
        const p = await comun.abre(navegador, errores, pathToFileURL(comun.pagina).href + '#25,50,75,100,3,6/100');
        const a = formasDelCli([25, 50, 75, 100, 3, 6], 100, 0);
        await esperaTexto(p, '#formas-cuenta', `Formas distintas: ${a.count} (${a.difficulty})`);
        await pulsa(p, 'Tu solución');
        await p.keyboard.type('100');
        await pulsa(p, 'Comprobar');
        await p.waitForFunction(() => document.getElementById('comprobacion').textContent.startsWith('Correcto'));
        await comun.calcula(p, [1, 2, 3, 4, 5, 6]);
        assert.deepEqual(await comun.seleccionada(p), [100]);
        const b = formasDelCli([1, 2, 3, 4, 5, 6], 100, 0);
        assert.notEqual(b.count, a.count);
        await esperaTexto(p, '#formas-cuenta', `Formas distintas: ${b.count} (${b.difficulty})`);
        assert.equal(await lee(p, '#comprobacion'), '');
        await p.close();
    });
});

describe('diez números', () => {
    test('se cuentan sin parar la página, con «Contando…» y «Cancelar»', async () => {
        const diez = [200, 199, 198, 197, 196, 195, 194, 193, 192, 191];
        const p = await comun.abre(navegador, errores, pathToFileURL(comun.pagina).href + `#${diez.join(',')}/1000`);
        await esperaTexto(p, '#formas-cuenta', 'Contando…');
        // The page answers while the worker counts.
        const antes = Date.now();
        await p.evaluate(() => document.getElementById('buscar').value);
        assert.ok(Date.now() - antes < 500);
        await pulsa(p, 'Cancelar');
        await esperaTexto(p, '#formas-cuenta', 'Cuenta cancelada.');
        // Counted to its limit (of time, so the count depends on the machine), it says "al menos".
        await busca(p, 1000);
        assert.equal(formasDelCli(diez, 1000, 0).exact, false);
        await p.waitForFunction(() => /^Formas distintas: al menos \d+ \(.+\)$/.test(
            document.getElementById('formas-cuenta').textContent), {timeout: 20000});
        await p.close();
    });
});

describe('la ronda con una forma', () => {
    test('una forma correcta vale 10 puntos; una con un fallo, 0 y su línea', async () => {
        const p = await comun.abre(navegador, errores, pathToFileURL(comun.pagina).href + '#ronda/12345/2');
        const {numbers, target} = JSON.parse(execFileSync(comun.entorno('QUOREL_CLI'),
            ['--draw', '--json', '--seed', '12345', '--large', '2']));
        const [buena] = formasDelCli(numbers, target, 1).list;
        const mala = `${numbers[0]} * ${numbers[0]} = ${numbers[0] ** 2}`;
        for (const [forma, primera] of [
            [buena.lines.join('\n'), `${cli([...numbers, '--check', buena.lines.join('\n'), '--target', target]).check.message} 10 puntos.`],
            [mala, `${cli([...numbers, '--check', mala, '--target', target]).check.message} 0 puntos.`],
        ]) {
            await p.evaluate(() => { location.hash = '#ronda/12345/2'; });
            await p.waitForFunction(() => document.body.dataset.ronda === 'en-juego');
            await pulsa(p, 'Tu solución');
            await p.keyboard.type(forma);
            await pulsa(p, 'Ya');
            await p.waitForFunction(() => document.body.dataset.ronda === 'terminada');
            assert.equal((await lee(p, '#resultado')).split('\n')[0], primera);
        }
        assert.ok((await lee(p, '#resultado')).startsWith('Línea 1: '), await lee(p, '#resultado'));
        await p.close();
    });
});
