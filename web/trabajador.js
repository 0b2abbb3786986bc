// The page's searches, off its thread, with an instance of the page's module of its own: the
// page's pagina/busquedas.js says what the messages are. Each answer carries what the page
// shows and the result table, so that the page's own copy lists the ways of the last search as
// the window does; an answer names the search it answers (its id).
'use strict';
let searcher = null;  // the instance the searches use, once made
let waiting = null;   // the search asked for before that

// The clock's tick: the smallest step of performance.now(), which browsers coarsen (to a
// tenth of a millisecond in Chromium, to more in others).
const TICK = (() => {
    let smallest = Infinity;
    for (let k = 0; k < 5; ++k) {
        const from = performance.now();
        let to;
        while ((to = performance.now()) === from);
        smallest = Math.min(smallest, to - from);
    }
    return smallest;
})();

const text = (ex, length) =>
    new TextDecoder().decode(new Uint8Array(ex.memory.buffer, ex.quorel_texto(), length));

function search(values) {
    const ex = searcher.exports;
    new Int32Array(ex.memory.buffer, ex.quorel_entradas(), values.length).set(values);
    const count = ex.quorel_prepara();
    if (count < 0) return {type: 'error', message: text(ex, ex.quorel_longitud())};
    if (count < 3) return {type: 'result', count};
    // The time is the search's own, as the window takes it: the call alone. The browser's clock
    // is coarse, so a short search is made again until the clock has moved by a hundred ticks,
    // and its time is the mean, with as many decimals as a tick over that many runs allows.
    const start = performance.now();
    let runs = 0, elapsed;
    do {
        ex.quorel_busca();
        ++runs;
        elapsed = performance.now() - start;
    } while (elapsed < 100 * TICK);
    const decimals = Math.min(20, Math.max(0, Math.ceil(-Math.log10(TICK / runs))));
    const ms = Number((elapsed / runs).toFixed(decimals));
    const bytes = (pointer, length) => new Uint8Array(ex.memory.buffer, pointer, length).slice();
    return {type: 'result', count, ms, found: ex.quorel_encontrados(),
            table: bytes(ex.quorel_todos(), ex.quorel_tam_todos()),
            numbers: bytes(ex.quorel_numeros(), ex.quorel_tam_numeros())};
}

async function takeModule({module}) {
    const instance = await WebAssembly.instantiate(module, {});
    if (instance.exports._initialize) instance.exports._initialize();
    searcher = instance;
    if (waiting) self.onmessage({data: waiting});
}

function answer({id, values}) {
    searched = '';
    const result = {...search(values), id};
    self.postMessage(result, result.table ? [result.table.buffer, result.numbers.buffer] : []);
}

// The distinct ways of a number and the checker, for the ten fields' values: what the
// companion's --json writes of them ("ways" and "check"), as text; empty with fewer than
// three numbers. Numbers outside the fields' limits are refused as by a search. The checker
// reads the search's results too (what can be reached, and how near): the values are searched
// here first, unless they were the last searched.
let searched = '';
function common({id, type, values, x, from, count, way, target}) {
    const ex = searcher.exports;
    new Int32Array(ex.memory.buffer, ex.quorel_entradas(), values.length).set(values);
    const numbers = ex.quorel_prepara();
    if (numbers >= 3 && searched !== String(values)) {
        ex.quorel_busca();
        searched = String(values);
    }
    let json = '';
    if (numbers >= 3 && type === 'ways') {
        json = text(ex, ex.quorel_formas(x, from, count));
    } else if (numbers >= 3) {
        const utf8 = new TextEncoder().encode(way);
        new Uint8Array(ex.memory.buffer, ex.quorel_recibe(utf8.length), utf8.length).set(utf8);
        json = text(ex, ex.quorel_comprueba(target));
    }
    self.postMessage({type, id, json});
}

const cannotStart = e => self.postMessage({type: 'error', message: `el módulo no arrancó («${e.message}»)`});

self.onmessage = ({data}) => {
    if (data.type === 'module') takeModule(data).catch(cannotStart);
    else if (!searcher) waiting = data;
    else if (data.type === 'ways' || data.type === 'check') common(data);
    else answer(data);
};
