// The page's searches, off its thread: a copy of the module of its own, one search per message,
// in the order they come. Each answer carries what the page shows and the result table, so
// that the page's own copy lists the ways of the last search as the window does. Messages
// carry their type: the page's 'modules' and 'search', the worker's 'chosen' and 'result'.
//
// The page hands over both modules it has (the one with SIMD only where the browser has
// SIMD): the worker times a first search with each, which nobody sees and which also lets
// the browser compile the search's code for speed, and keeps the faster one. Both give the
// same results; which is faster depends on the browser.
'use strict';
let searcher = null;  // the instance the searches use, once chosen
const waiting = [];   // the values of searches asked for before that

function search(values, ex = searcher.exports) {
    new Int32Array(ex.memory.buffer, ex.quorel_entradas(), values.length).set(values);
    const count = ex.quorel_prepara();
    if (count < 3) return {type: 'result', count};
    // The time is the search's own, as the window takes it: the call alone.
    const start = performance.now();
    ex.quorel_busca();
    // The browser's clock is coarse (tenths of a millisecond, or finer): kept to microseconds.
    const ms = Math.round((performance.now() - start) * 1000) / 1000;
    const bytes = (pointer, length) => new Uint8Array(ex.memory.buffer, pointer, length).slice();
    return {type: 'result', count, ms, found: ex.quorel_encontrados(),
            table: bytes(ex.quorel_todos(), ex.quorel_tam_todos()),
            numbers: bytes(ex.quorel_numeros(), ex.quorel_tam_numeros())};
}

const answer = result =>
    self.postMessage(result, result.table ? [result.table.buffer, result.numbers.buffer] : []);

// The best time of a few searches of ten numbers, once the first has warmed the code up.
function time(ex) {
    const ten = [200, 199, 198, 197, 196, 195, 194, 193, 192, 191];
    search([25, 50, 75, 100, 3, 6, 0, 0, 0, 0], ex);
    let best = Infinity;
    for (let k = 0; k < 3; ++k) best = Math.min(best, search(ten, ex).ms);
    return best;
}

async function choose({modules, chosen}) {
    const candidates = [];
    for (const [name, module] of Object.entries(modules)) {
        const instance = await WebAssembly.instantiate(module, {});
        if (instance.exports._initialize) instance.exports._initialize();
        candidates.push({name, instance, ms: chosen ? 0 : time(instance.exports)});
    }
    const best = candidates.find(c => c.name === chosen) ||
        candidates.reduce((a, b) => (b.ms < a.ms ? b : a));
    searcher = best.instance;
    self.postMessage({type: 'chosen', name: best.name});
    for (const values of waiting.splice(0)) answer(search(values));
}

self.onmessage = ({data}) => {
    if (data.type === 'modules') choose(data);
    else if (!searcher) waiting.push(data.values);
    else answer(search(data.values));
};
