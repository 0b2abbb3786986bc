// The page's searches, off its thread: a copy of the module of its own, one search per message,
// in the order they come. Each answer carries what the page shows and the result table, so
// that the page's own copy lists the ways of the last search as the window does.
//
// The page hands over both modules it has (the one with SIMD only where the browser has
// SIMD): the worker times a first search with each, which nobody sees and which also lets
// the browser compile the search's code for speed, and keeps the faster one. Both give the
// same results; which is faster depends on the browser.
'use strict';
let quorel = null;
const pendientes = [];

function busca({valores}, ex = quorel.exports) {
    new Int32Array(ex.memory.buffer, ex.quorel_entradas(), 10).set(valores);
    const n = ex.quorel_prepara();
    if (n < 3) return {n};
    // The time is the search's own, as the window takes it: the call alone.
    const desde = performance.now();
    ex.quorel_busca();
    // The browser's clock is coarse (tenths of a millisecond, or finer): kept to microseconds.
    const ms = Math.round((performance.now() - desde) * 1000) / 1000;
    const todos = new Uint8Array(ex.memory.buffer, ex.quorel_todos(), ex.quorel_tam_todos()).slice();
    const numeros = new Int32Array(ex.memory.buffer, ex.quorel_numeros(), 10).slice();
    return {n, ms, encontrados: ex.quorel_encontrados(), todos, numeros};
}

// The best time of a few searches of ten numbers, once the first has warmed the code up.
function mide(ex) {
    const diez = {valores: [200, 199, 198, 197, 196, 195, 194, 193, 192, 191]};
    busca({valores: [25, 50, 75, 100, 3, 6, 0, 0, 0, 0]}, ex);
    let mejor = Infinity;
    for (let k = 0; k < 3; ++k) mejor = Math.min(mejor, busca(diez, ex).ms);
    return mejor;
}

self.onmessage = async ({data}) => {
    if (data.modulos) {
        const candidatos = [];
        for (const [nombre, modulo] of Object.entries(data.modulos)) {
            const instancia = await WebAssembly.instantiate(modulo, {});
            if (instancia.exports._initialize) instancia.exports._initialize();
            candidatos.push({nombre, instancia, ms: data.elegido ? 0 : mide(instancia.exports)});
        }
        const elegido = candidatos.find(c => c.nombre === data.elegido) ||
            candidatos.reduce((a, b) => (b.ms < a.ms ? b : a));
        quorel = elegido.instancia;
        self.postMessage({elegido: elegido.nombre});
        for (const p of pendientes.splice(0)) self.postMessage(busca(p));
        return;
    }
    if (!quorel) {
        pendientes.push(data);
        return;
    }
    const respuesta = busca(data);
    self.postMessage(respuesta, respuesta.todos ? [respuesta.todos.buffer, respuesta.numeros.buffer] : []);
};
