// The web edition's speed beside the native search, in one run: the bench's cases searched by
// quorel-cli (its own time of the search), by the WebAssembly module in Node.js, and by the
// page's module in Debian's Chromium; then every classic draw in Chromium, the slowest of them
// timed again; then the page itself, from the press of CALCULAR to the count, on 1, 2, 4 and
// every worker, beside quorel-cli on as many threads. scripts/bench-web.sh builds what it needs
// and runs it.
//   node bench.mjs quorel-cli quorel.wasm quorel.html
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const [cli, modulo, pagina] = process.argv.slice(2);
if (!pagina) {
    console.error('uso: node bench.mjs quorel-cli quorel.wasm quorel.html');
    process.exit(2);
}
const casos = {
    clasico: [25, 50, 75, 100, 3, 6],
    uno_a_siete: [1, 2, 3, 4, 5, 6, 7],
    parejas: [1, 1, 2, 2, 3, 3, 4],
    diez_grandes: [200, 199, 198, 197, 196, 195, 194, 193, 192, 191],
    cien_y_unos: [100, 100, 100, 100, 100, 1, 1, 1, 1, 1],
    peor_al_azar: [164, 90, 170, 52, 118, 52, 98, 118, 104, 184],
    lento_al_azar: [37, 91, 170, 88, 123, 96, 169, 85, 85, 85],
    cinco_parejas: [200, 198, 199, 197, 196, 200, 198, 199, 197, 196],
    doscientos: [168, 200, 1, 200, 134, 200, 200, 198, 200, 200],
};
const veces = 7;  // the best of these

// ---- Native: quorel-cli's own time of the search, the same line again and again in one
// process, so that its caches are as warm as the browser's
const nativo = {};
for (const [nombre, numeros] of Object.entries(casos)) {
    const lineas = execFileSync(cli, ['--batch'], {input: (numeros.join(' ') + '\n').repeat(veces)})
        .toString().trim().split('\n');
    nativo[nombre] = Math.min(...lineas.map(l => JSON.parse(l).ms));
}

// The same timing code in Node.js and in the browser: the best of `veces` searches each.
function mide(exports, casos, veces) {
    const ex = exports;
    if (ex._initialize) ex._initialize();
    const tiempos = {};
    for (const [nombre, numeros] of Object.entries(casos)) {
        let mejor = Infinity;
        for (let k = 0; k < veces; ++k) {
            const v = new Int32Array(ex.memory.buffer, ex.quorel_entradas(), 10);
            v.fill(0);
            v.set(numeros);
            ex.quorel_prepara();
            const desde = performance.now();
            ex.quorel_busca();
            mejor = Math.min(mejor, performance.now() - desde);
        }
        tiempos[nombre] = mejor;
    }
    return tiempos;
}

const enNode = mide((await WebAssembly.instantiate(fs.readFileSync(modulo), {})).instance.exports, casos, veces);

// ---- Chromium: the page's own module, timed inside the page
const {lanza} = await import('./chromium.mjs');
const navegador = await lanza();
const p = await navegador.newPage();
await p.goto(pathToFileURL(path.resolve(pagina)).href);
await p.waitForFunction(() => document.body.dataset.lista === 'si');
const sorteos = [];  // the classic draws, as quorel-cli's survey makes them
{
    const valores = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25, 50, 75, 100];
    const copias = [2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1];
    const elige = (d, desde, usados) => {
        if (d.length === 6) return void sorteos.push(d.slice());
        for (let v = desde; v < valores.length; ++v) {
            const n = v === desde ? usados : 0;
            if (n >= copias[v]) continue;
            d.push(valores[v]);
            elige(d, v, n + 1);
            d.pop();
        }
    };
    elige([], 0, 0);
}
const enChromium = await p.evaluate(async (mideTexto, casos, veces, sorteos) => {
    const mide = new Function('return ' + mideTexto)();
    const bytes = Uint8Array.from(atob(document.getElementById('modulo').textContent.trim()), c => c.charCodeAt(0));
    const instancia = await WebAssembly.instantiate(await WebAssembly.compile(bytes), {});
    mide(instancia.exports, casos, 1);  // once to let the browser compile it for speed
    const tiempos = mide(instancia.exports, casos, veces);
    // Every classic draw once, then the slowest twenty again, each the best of five.
    const una = Object.fromEntries(sorteos.map((d, k) => [k, d]));
    const primera = mide(instancia.exports, una, 1);
    const lentos = Object.entries(primera).sort((a, b) => b[1] - a[1]).slice(0, 20)
        .map(([k]) => [k, sorteos[k]]);
    const otraVez = mide(instancia.exports, Object.fromEntries(lentos), 5);
    const [peor, ms] = Object.entries(otraVez).sort((a, b) => b[1] - a[1])[0];
    const total = Object.values(primera).reduce((a, b) => a + b, 0);
    return {tiempos, sorteos: {media: total / sorteos.length, peor: sorteos[peor].join(' '), peorMs: ms}};
}, mide.toString(), casos, veces, sorteos);

// ---- The page as a user meets it: from the press of CALCULAR to the count, on 1, 2, 4 and
// every worker (?trabajadores=N), beside quorel-cli's search on as many threads
const diez = {cinco_parejas: casos.cinco_parejas, doscientos: casos.doscientos};
const nucleos = await p.evaluate(() => navigator.hardwareConcurrency);
const cuentas = [...new Set([1, 2, 4, Math.min(nucleos, 16)])].filter(n => n <= Math.min(nucleos, 16));
const pulsada = {}, conHilos = {};
for (const n of cuentas) {
    const q = await navegador.newPage();
    await q.goto(`${pathToFileURL(path.resolve(pagina)).href}?trabajadores=${n}`);
    await q.waitForFunction(() => document.body.dataset.lista === 'si');
    for (const [nombre, numeros] of Object.entries(diez)) {
        const tiempos = [];
        for (let k = 0; k < 5; ++k) {
            tiempos.push(await q.evaluate(async numeros => {
                document.querySelectorAll('[data-nombre^="SpinEdit"] input').forEach((campo, i) => {
                    campo.value = String(numeros[i] ?? 0);
                    campo.dispatchEvent(new Event('input', {bubbles: true}));
                });
                const desde = performance.now();
                document.querySelector('[data-nombre="BitBtn1"]').click();
                await new Promise(listo => {
                    const mira = () => (document.body.dataset.buscando === '0' ? listo() : setTimeout(mira, 0));
                    mira();
                });
                const ms = performance.now() - desde;
                // The next press meets the page at rest, as a player's does: after the count,
                // the selected number's ways are counted in a worker of their own, a second of
                // a core with ten numbers, which the next search would share the cores with.
                await new Promise(listo => {
                    const mira = () => (document.getElementById('formas-cuenta').textContent.startsWith('Contando')
                                        ? setTimeout(mira, 5) : listo());
                    mira();
                });
                return ms;
            }, numeros));
        }
        const cuenta = await q.$eval('[data-nombre="Label29"]', e => e.textContent);
        const cli_ = JSON.parse(execFileSync(cli, ['--json', ...numeros.map(String)]).toString()).found;
        if (Number(cuenta) !== cli_) throw new Error(`${nombre} en ${n} trabajadores: ${cuenta}, no ${cli_}`);
        (pulsada[nombre] ??= {})[n] = tiempos.sort((a, b) => a - b)[2];
        const lineas = execFileSync(cli, ['--batch', '--jobs', String(n)], {input: (numeros.join(' ') + '\n').repeat(veces)})
            .toString().trim().split('\n');
        (conHilos[nombre] ??= {})[n] = lineas.map(l => JSON.parse(l).ms).sort((a, b) => a - b)[veces >> 1];
    }
    await q.close();
}
await navegador.close();

const ms = v => v.toFixed(3).padStart(8);
const veces_ = (a, b) => (a / b).toFixed(2).padStart(6) + 'x';
console.log('ms               nativo      node  chromium  chromium');
for (const nombre of Object.keys(casos)) {
    const n = nativo[nombre], c = enChromium.tiempos[nombre];
    console.log(nombre.padEnd(14), ms(n), ms(enNode[nombre]), ms(c), veces_(c, n));
}
const s = enChromium.sorteos;
console.log(`${sorteos.length} sorteos clásicos en Chromium, media ${s.media.toFixed(3)} ms; ` +
            `el más lento ${s.peor}: ${s.peorMs.toFixed(3)} ms`);

console.log(`\nla página, de la pulsación a la cuenta (mediana de 5), junto a quorel-cli --jobs N (mediana de ${veces}), ms`);
console.log('               ' + cuentas.map(n => `${n} trab.  cli   `.padStart(20)).join(''));
for (const nombre of Object.keys(diez)) {
    const fila = cuentas.map(n => `${pulsada[nombre][n].toFixed(0).padStart(7)} ${conHilos[nombre][n].toFixed(1).padStart(7)} ${veces_(pulsada[nombre][n], conHilos[nombre][n])}`);
    console.log(nombre.padEnd(14), fila.join(''));
}
const uno = pulsada.cinco_parejas[1], todos = pulsada.cinco_parejas[cuentas.at(-1)];
console.log(`cinco_parejas: ${cuentas.at(-1)} trabajadores, ${(todos / uno).toFixed(3)} del tiempo en uno`);
