// Under the way box, for the selected number: "Formas distintas: N" with how hard it is, and
// "Verlas", the list of them 20 at a time; and the box "Tu solución", whose way "Comprobar"
// checks against the selected number. Both are counted and checked off the page's thread, in
// workers of their own (the worker's code of the searches, pagina/busquedas.js says what it
// answers), so that ten numbers never freeze the page: a count that takes long says
// "Contando…" and can be cancelled. What they say is read aloud from status regions of their
// own.

const WAYS_AT_A_TIME = 20;

// One worker answering one question at a time: ask(message) is answered with the JSON the
// worker sends back (null when there was none to give), or undefined when cancel() or a newer
// question ended it first.
function commonWorker(module) {
    const source = URL.createObjectURL(
        new Blob([document.getElementById('trabajador').textContent], {type: 'text/javascript'}));
    let worker = null, pending = null, lastId = 0;
    const settle = answer => {
        const p = pending;
        pending = null;
        p?.resolve(answer);
    };
    const start = () => {
        worker = new Worker(source);
        worker.onmessage = ({data}) => {
            if (pending && data.id === pending.id) settle(data.json ? JSON.parse(data.json) : null);
        };
        worker.onerror = e => {
            e.preventDefault();
            worker.terminate();
            worker = null;
            settle(null);
        };
        worker.postMessage({type: 'module', module});
    };
    const cancel = () => {
        if (!pending) return;
        worker.terminate();
        worker = null;
        settle(undefined);
    };
    return {
        cancel,
        ask(message) {
            cancel();
            if (!worker) start();
            const id = ++lastId;
            return new Promise(resolve => {
                pending = {id, resolve};
                worker.postMessage({...message, id});
            });
        },
    };
}

// The panel's elements.
function waysElements() {
    const $ = id => document.getElementById(id);
    return {count: $('formas-cuenta'), cancel: $('cancelar'), more: $('verlas'), list: $('formas-lista'),
            answer: $('solucion'), check: $('comprobar'), said: $('comprobacion')};
}

const countText = r => `Formas distintas: ${r.exact ? '' : 'al menos '}${r.count} (${r.difficulty})`;

// The next WAYS_AT_A_TIME ways of mine ({values, x, count, listed}) added to the list, unless
// another number is asked by then (current() gives the one asked).
async function listWays(els, counter, mine, current) {
    els.more.disabled = true;
    const r = await counter.ask({type: 'ways', values: mine.values, x: mine.x, from: mine.listed, count: WAYS_AT_A_TIME});
    if (mine !== current() || !r) return;
    for (const way of r.list) {
        const item = document.createElement('li');
        item.textContent = `Forma ${++mine.listed}:\n${way.lines.join('\n')}`;
        els.list.appendChild(item);
    }
    els.more.disabled = false;
    els.more.hidden = r.list.length < WAYS_AT_A_TIME || mine.listed >= mine.count;
    els.more.textContent = 'Ver más';
}

// The ways of mine counted, the list emptied, and the count said, unless another number is
// asked by then.
async function countWays(els, counter, mine, current) {
    els.list.replaceChildren();
    els.more.hidden = true;
    els.more.textContent = 'Verlas';
    els.count.textContent = 'Contando…';
    els.cancel.hidden = false;
    const r = await counter.ask({type: 'ways', values: mine.values, x: mine.x, from: 0, count: 0});
    if (mine !== current()) return;
    els.cancel.hidden = true;
    if (r === undefined) {
        els.count.textContent = 'Cuenta cancelada.';
        return;
    }
    if (!r) {
        els.count.textContent = 'No se pudieron contar las formas.';
        return;
    }
    mine.count = r.count;
    els.count.textContent = countText(r);
    els.more.hidden = r.count === 0;
}

// "Comprobar": the way typed checked against the selected number once there is a calculation
// (0 before), what the checker says shown unless a newer check took its place.
function checkButton(page, els, checkWay) {
    els.check.addEventListener('click', async () => {
        els.said.textContent = 'Comprobando…';
        const target = page.shown ? page.module.numberOf(page.grid.selected()) : 0;
        const r = await checkWay(els.answer.value, target);
        if (r !== undefined) els.said.textContent = r ? r.message : 'No se pudo comprobar.';
    });
}

// The panel. page.shown: the values of the calculation on screen (null before the first).
function waysPanel(page, module) {
    const els = waysElements();
    const counter = commonWorker(module), checker = commonWorker(module);
    let asked = null;  // {values, x, count, listed} of the number whose ways are shown
    const current = () => asked;

    els.cancel.addEventListener('click', () => counter.cancel());
    els.more.addEventListener('click', () => asked && listWays(els, counter, asked, current));

    // The values a way is checked against: those of the calculation on screen, else the
    // fields'.
    const checkWay = (way, target) => checker.ask({
        type: 'check', way, target,
        values: page.shown ?? page.fields.map(f => f.checked()),
    });
    checkButton(page, els, checkWay);

    return {
        // A number selected after a calculation, or a new calculation: the number's ways are
        // counted, and the last check, of another target or other numbers, is cleared.
        selected(number) {
            if (!page.shown) return;
            els.said.textContent = '';
            asked = {values: page.shown, x: number, count: 0, listed: 0};
            countWays(els, counter, asked, current);
        },
        // The way in `way` checked against `target`: the companion's "check" object.
        check: checkWay,
    };
}
