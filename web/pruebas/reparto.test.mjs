// The search handed out by messages, as the page's workers hand it out, but with the messages
// carried here between instances of the page's module in any order: chunks of any size to any
// helper, run here or there, answers let in late and out of order between helpers. Whatever
// the order, the results must be those of the search on one to every byte a reader reads; and
// a message that is not one is refused, not run.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';

import {entorno} from './comun.mjs';

const compilado = await WebAssembly.compile(fs.readFileSync(entorno('QUOREL_MODULO')));
async function instancia() {
    const {exports: ex} = await WebAssembly.instantiate(compilado, {});
    if (ex._initialize) ex._initialize();
    return ex;
}
const prepara = (ex, valores) => {
    const v = new Int32Array(ex.memory.buffer, ex.quorel_entradas(), 10);
    v.fill(0);
    v.set(valores);
    return ex.quorel_prepara();
};
const sale = (ex, longitud) => new Uint8Array(ex.memory.buffer, ex.quorel_mensaje(), longitud).slice();
const entra = (ex, mensaje) => {
    const buzon = ex.quorel_buzon(mensaje.length);
    new Uint8Array(ex.memory.buffer, buzon, mensaje.length).set(mensaje);
    return mensaje.length;
};
const conUnoMas = mensaje => {
    const mas = new Uint8Array(mensaje.length + 1);
    mas.set(mensaje);
    return mas;
};
const tabla = ex => new Uint8Array(ex.memory.buffer, ex.quorel_todos(), ex.quorel_tam_todos()).slice();

// The first number whose record two tables read differently (0: none): its step count, and
// an input's position and code, or a way's steps (the bytes after them are leftovers).
function distinto(a, b) {
    for (let x = 1; x <= 2000; ++x) {
        const o = 28 * x, pasos = a[o];
        if (pasos !== b[o]) return x;
        const leidos = pasos === 0 ? [1, 3] : pasos <= 9 ? Array.from({length: 3 * pasos}, (_, k) => k + 1) : [];
        if (leidos.some(k => a[o + k] !== b[o + k])) return x;
    }
    return 0;
}

let semilla = 31;
const azar = n => {
    semilla = (Math.imul(semilla, 1103515245) + 12345) >>> 0;
    return (semilla >>> 8) % n;
};

// One search handed out over `ayudantes` helpers, the messages carried in an order the dice
// choose; the coordinator's table at the end, and what it told.
async function repartida(coordinador, valores, ayudantes, hojas) {
    prepara(coordinador, valores);
    const toman = coordinador.quorel_reparte(ayudantes);
    if (toman === 0) return {toman};
    const primero = sale(coordinador, coordinador.quorel_primer_mensaje());
    const ellos = [];
    for (let h = 0; h < toman; ++h) {
        const ex = await instancia();
        assert.equal(ex.quorel_ayudante(entra(ex, primero)), 1);
        ellos.push({ex, cola: []});
    }
    let acabada = false, aqui = 0;
    for (;;) {
        const pendientes = ellos.filter(e => e.cola.length > 0);
        if (acabada && pendientes.length === 0) break;
        const dado = azar(4);
        if (!acabada && dado < 2) {
            const h = azar(toman);
            const longitud = coordinador.quorel_tanda_para(h + 1, 1 + azar(hojas));
            if (longitud <= 0) acabada = true;
            else ellos[h].cola.push(sale(coordinador, longitud));
        } else if (!acabada && dado === 2) {
            if (coordinador.quorel_corre_tanda(1 + azar(hojas))) ++aqui;
            else acabada = true;
        } else if (pendientes.length > 0) {
            const e = pendientes[azar(pendientes.length)];
            const longitud = e.ex.quorel_ayuda(entra(e.ex, e.cola.shift()));
            assert.ok(longitud >= 0);
            const notas = sale(e.ex, longitud);
            assert.equal(coordinador.quorel_recibe_notas(ellos.indexOf(e) + 1, entra(coordinador, notas)), 1);
        }
    }
    coordinador.quorel_termina_reparto();
    return {toman, aqui};
}

const sola = await instancia(), coordinador = await instancia();

// The search on one and the search handed out, on the same numbers; what they differ in.
async function compara(valores, ayudantes, hojas, enSerie) {
    for (const ex of [sola, coordinador]) ex.quorel_hojas_en_serie(enSerie);
    prepara(sola, valores);
    sola.quorel_busca();
    const r = await repartida(coordinador, valores, ayudantes, hojas);
    const x = distinto(tabla(sola), tabla(coordinador));
    return {...r, x, encontrados: [sola.quorel_encontrados(), coordinador.quorel_encontrados()]};
}

describe('la búsqueda repartida en mensajes', () => {
    test('da lo mismo que la búsqueda en uno, en cualquier orden', async () => {
        // Sets that reach every number (the stop in a leaf or above), that do not, with repeats;
        // then random ones, small ones spread from their first leaf.
        const fijos = [[200, 198, 199, 197, 196, 200, 198, 199, 197, 196], [168, 200, 1, 200, 134, 200, 200, 198, 200, 200],
                       [200, 143, 200, 200, 200, 200, 1, 200, 80], [2, 2, 3, 3, 5, 5, 7, 7, 11, 11],
                       [100, 75, 50, 25, 10, 9, 8, 7], [25, 50, 75, 100, 3, 6], [1, 1, 1, 1, 1, 1, 1]];
        const casos = fijos.map(v => [v, 8, 64, 0]);
        const pocos = [1, 2, 3, 25, 50, 75, 100, 200];
        for (let k = 0; k < 300; ++k) {
            const n = 6 + azar(4);
            const v = Array.from({length: n}, () => azar(3) === 0 ? pocos[azar(pocos.length)] : 1 + azar(200));
            casos.push([v, 1 + azar(8), 1 + azar(64), azar(3) === 0 ? 0 : azar(60)]);
        }
        let repartidas = 0, aqui = 0;
        for (const [valores, ayudantes, hojas, enSerie] of casos) {
            const r = await compara(valores, ayudantes, hojas, enSerie);
            assert.equal(r.x, 0, `${valores}: ${r.x} difiere (${ayudantes} ayudantes, ${hojas} hojas, ${enSerie} en serie)`);
            assert.equal(r.encontrados[1], r.encontrados[0], String(valores));
            if (r.toman > 0) ++repartidas;
            aqui += r.aqui ?? 0;
        }
        // The dice made most of them spread, with chunks run by the coordinator too.
        assert.ok(repartidas > casos.length * 0.8 && aqui > 0, `${repartidas} repartidas, ${aqui} aquí`);
    });

    test('un mensaje que no es uno se rechaza sin correr', async () => {
        coordinador.quorel_hojas_en_serie(0);
        prepara(coordinador, [100, 75, 50, 25, 10, 9, 8, 7]);
        assert.equal(coordinador.quorel_reparte(2), 2);
        const primero = sale(coordinador, coordinador.quorel_primer_mensaje());
        const tanda = sale(coordinador, coordinador.quorel_tanda_para(1, 16));
        const ayudante = await instancia();
        assert.equal(ayudante.quorel_ayudante(entra(ayudante, primero.subarray(0, 100))), 0, 'a first message cut short');
        assert.equal(ayudante.quorel_ayudante(entra(ayudante, primero)), 1);
        for (const [mal, mensaje] of [['cut short', tanda.subarray(0, tanda.length - 1)], ['empty', new Uint8Array(0)],
                                      ['a byte more', conUnoMas(tanda)]])
            assert.equal(ayudante.quorel_ayuda(entra(ayudante, mensaje)), -1, mal);
        const notas = sale(ayudante, ayudante.quorel_ayuda(entra(ayudante, tanda)));
        assert.equal(ayudante.quorel_ayuda(entra(ayudante, tanda)), -1, 'the same chunk again');
        for (const [mal, h, mensaje] of [['no such helper', 3, notas], ['helper 0', 0, notas],
                                         ['cut short', 1, conUnoMas(notas)]])
            assert.equal(coordinador.quorel_recibe_notas(h, entra(coordinador, mensaje)), 0, mal);
        assert.equal(coordinador.quorel_tanda_para(3, 16), -1, 'no chunk for a helper that is not there');
        assert.equal(coordinador.quorel_recibe_notas(1, entra(coordinador, notas)), 1);
        coordinador.quorel_hojas_en_serie(2000);
    });
});
