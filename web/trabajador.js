// The page's searches, off its thread: a copy of the module of its own, one search per message,
// in the order they come. Each answer carries what the page shows and the result table, so
// that the page's own copy lists the ways of the last search as the window does.
'use strict';
let quorel = null;
const pendientes = [];

function busca({valores}) {
    const ex = quorel.exports;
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

self.onmessage = async ({data}) => {
    if (data.modulo) {
        quorel = await WebAssembly.instantiate(data.modulo, {});
        if (quorel.exports._initialize) quorel.exports._initialize();
        // A first search nobody sees, so that the browser has compiled the search's code for
        // speed before the user's first one is timed.
        busca({valores: [25, 50, 75, 100, 3, 6, 0, 0, 0, 0]});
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
