// The page's searches, off its thread, with an instance of the page's module of its own: the
// page's pagina/busquedas.js says what the messages are. Each answer carries what the page
// shows and the result table, so that the page's own copy lists the ways of the last search as
// the window does; an answer names the search it answers (its id).
//
// Every worker of the page runs this code. The one the page asks coordinates: given the ports
// of helpers, it hands a search's leaves out to them in chunks and runs chunks itself between
// (the module's Repartida.h says how); a helper, given a port to the coordinator, runs what
// comes through it.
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

const bytes = (ex, pointer, length) => new Uint8Array(ex.memory.buffer, pointer, length).slice();

// A message of the module's (at `pointer`) in a buffer to pass on: `buffer`, when it holds it,
// or a new one. The chunks of a search and their answers go back and forth in the same few
// buffers: a new one for each of its thousands of messages cost more than the message itself.
function into(ex, pointer, length, buffer) {
    if (!buffer || buffer.byteLength < length) buffer = new ArrayBuffer(Math.max(length, 1 << 16));
    new Uint8Array(buffer, 0, length).set(new Uint8Array(ex.memory.buffer, pointer, length));
    return buffer;
}

// A message into the module's in-box: its length.
function post(ex, message) {
    const inbox = ex.quorel_buzon(message.length);  // may grow the memory: the buffer after it
    new Uint8Array(ex.memory.buffer, inbox, message.length).set(message);
    return message.length;
}

// What the page shows of the search the module has made, `runs` times in `elapsed` ms. The
// browser's clock is coarse: a time has as many decimals as a tick over that many runs allows.
function results(ex, count, elapsed, runs) {
    const decimals = Math.min(20, Math.max(0, Math.ceil(-Math.log10(TICK / runs))));
    const ms = Number((elapsed / runs).toFixed(decimals));
    return {type: 'result', count, ms, found: ex.quorel_encontrados(),
            table: bytes(ex, ex.quorel_todos(), ex.quorel_tam_todos()),
            numbers: bytes(ex, ex.quorel_numeros(), ex.quorel_tam_numeros())};
}

// The values into the module: how many numbers it searches (-1: one no field holds).
function prepare(ex, values) {
    new Int32Array(ex.memory.buffer, ex.quorel_entradas(), values.length).set(values);
    return ex.quorel_prepara();
}

// The search of the values, its answer to `done`. The time is the search's own, as the window
// takes it: from its start to its results. A short search, over before it spreads, is made
// again until the clock has moved by a hundred ticks, and its time is the mean.
function search(values, done) {
    const ex = searcher.exports;
    const count = prepare(ex, values);
    if (count < 0) return done({type: 'error', message: text(ex, ex.quorel_longitud())});
    if (count < 3) return done({type: 'result', count});
    const start = performance.now();
    const taking = ex.quorel_reparte(helpers.length);
    if (taking > 0) return spread(ex, taking, () => done(results(ex, count, performance.now() - start, 1)));
    let runs = 1, elapsed = performance.now() - start;
    while (elapsed < 100 * TICK) {
        ex.quorel_busca();
        ++runs;
        elapsed = performance.now() - start;
    }
    return done(results(ex, count, elapsed, runs));
}

// ---- The coordinator's part of a search on several workers
const helpers = [];  // the ports to the helpers
let handing = null;  // the search being handed out: its helpers' chunks not yet answered
let lastHanding = 0;
const spare = [];    // buffers the helpers' answers came in, for the next chunks

// How many leaves a chunk has, and how many chunks a helper has at most: enough that a message
// costs little beside its leaves, and that a helper has some milliseconds of work waiting, so
// that it need not wait for the next even when its answers take a while to be let in. (A
// chunk is about 5 ms of work.) Here the leaves run LEAVES_HERE at a time for SLICE ms, then
// the helpers' answers are let in: each turn costs a message to itself, which takes a while
// to come when every core is busy.
const LEAVES = 1024, LEAVES_HERE = 64, AHEAD = 3, SLICE = 3;

function spread(ex, taking, finish) {
    const length = ex.quorel_primer_mensaje();  // before its address: it makes the message
    const first = bytes(ex, ex.quorel_mensaje(), length);
    const id = ++lastHanding;
    handing = {ex, id, waiting: new Array(taking).fill(0), over: false, turnAsked: false, finish};
    for (let h = 0; h < taking; ++h) helpers[h].postMessage({type: 'start', id, message: first});
    handOut();
}

// Chunks to the helpers with room; when none has, leaves here for a while, then the helpers'
// answers are let in before more.
function handOut() {
    const s = handing;
    while (!s.over) {
        const helper = s.waiting.indexOf(Math.min(...s.waiting));
        if (s.waiting[helper] < AHEAD) {
            const length = s.ex.quorel_tanda_para(helper + 1, LEAVES);
            if (length <= 0) s.over = true;
            else {
                const buffer = into(s.ex, s.ex.quorel_mensaje(), length, spare.pop());
                helpers[helper].postMessage({type: 'chunk', id: s.id, buffer, length}, [buffer]);
                ++s.waiting[helper];
            }
        } else {
            if (!s.turnAsked) {
                const from = performance.now();
                do s.over = !s.ex.quorel_corre_tanda(LEAVES_HERE);
                while (!s.over && performance.now() - from < SLICE);
                if (!s.over) askTurn(s);
            }
            break;
        }
    }
    if (s.over && s.waiting.every(w => w === 0)) {
        s.ex.quorel_termina_reparto();
        handing = null;
        s.finish();
    }
}

// handOut again once what came meanwhile has been let in: a message to itself, which comes
// after those.
const turns = new MessageChannel();
turns.port1.onmessage = () => {
    if (!handing) return;
    handing.turnAsked = false;
    handOut();
};
function askTurn(s) {
    s.turnAsked = true;
    turns.port2.postMessage(null);
}

// A helper's answer to a chunk.
function answered(helper, {id, buffer, length}) {
    if (spare.length < 4 * AHEAD * helpers.length) spare.push(buffer);
    const s = handing;
    if (!s || id !== s.id) return;
    if (!s.ex.quorel_recibe_notas(helper + 1, post(s.ex, new Uint8Array(buffer, 0, length)))) {
        handing = null;
        return self.postMessage({type: 'error', message: 'un trabajador dio una respuesta que no vale'});
    }
    --s.waiting[helper];
    handOut();
}

// ---- A helper: its answer to a chunk goes back in the chunk's buffer
function help(port, {type, id, message, buffer, length: chunk}) {
    const ex = searcher.exports;
    if (type === 'start') {
        if (!ex.quorel_ayudante(post(ex, message)))
            self.postMessage({type: 'error', message: 'un trabajador no pudo empezar su parte'});
        return;
    }
    const length = ex.quorel_ayuda(post(ex, new Uint8Array(buffer, 0, chunk)));
    if (length < 0) return self.postMessage({type: 'error', message: 'un trabajador recibió una parte que no vale'});
    const notes = into(ex, ex.quorel_mensaje(), length, buffer);
    port.postMessage({type: 'notes', id, buffer: notes, length}, [notes]);
}

// The module, and the ports: to the helpers (this one coordinates), or to the coordinator.
async function takeModule({module, helperPorts, coordinator, leavesFirst}) {
    const instance = await WebAssembly.instantiate(module, {});
    if (instance.exports._initialize) instance.exports._initialize();
    if (Number.isInteger(leavesFirst)) instance.exports.quorel_hojas_en_serie(leavesFirst);
    searcher = instance;
    (helperPorts ?? []).forEach((port, h) => {
        port.onmessage = ({data}) => answered(h, data);
        helpers.push(port);
    });
    if (coordinator) coordinator.onmessage = ({data}) => help(coordinator, data);
    if (waiting) self.onmessage({data: waiting});
}

function answer({id, values}) {
    searched = '';
    search(values, answer => {
        const result = {...answer, id};
        self.postMessage(result, result.table ? [result.table.buffer, result.numbers.buffer] : []);
        if (result.table) searched = String(values);
        while (deferred.length > 0 && !handing) self.onmessage({data: deferred.shift()});
    });
}

// The distinct ways of a number and the checker, for the ten fields' values: what the
// companion's --json writes of them ("ways" and "check"), as text; empty with fewer than
// three numbers. Numbers outside the fields' limits are refused as by a search. The checker
// reads the search's results too (what can be reached, and how near): for it the values are
// searched here first, unless they were the last searched. The ways need only the numbers.
let searched = '';
function common({id, type, values, x, from, count, way, target}) {
    const ex = searcher.exports;
    const numbers = prepare(ex, values);
    if (numbers >= 3 && type === 'check' && searched !== String(values)) {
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

// What asks for the module while a search is handed out waits until it is over: the search
// works on the module's copy of the values.
const deferred = [];
self.onmessage = ({data}) => {
    if (data.type === 'module') takeModule(data).catch(cannotStart);
    else if (!searcher) waiting = data;
    else if (handing) deferred.push(data);
    else if (data.type === 'ways' || data.type === 'check') common(data);
    else answer(data);
};
