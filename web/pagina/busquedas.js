// The conversation with the worker that runs the searches off the page's thread. Every message
// carries its type; the worker's code (trabajador.js) answers these:
//
//   page → worker   {type: 'module', module}             once, first: the compiled module
//                   {type: 'search', id, values}         the fields' values
//                   {type: 'ways', id, values, x, from, count}
//                   {type: 'check', id, values, way, target}
//                                                         the distinct ways to x (from .. from +
//                                                         count - 1 of the list), a way checked
//                                                         against the target (0: its own result)
//   worker → page   {type: 'ways' | 'check', id, json}   the companion's JSON of them
//                   {type: 'result', id, count, ms, found, table, numbers}
//                                                         what the window shows, and the result
//                                                         table for the page's own copy
//                   {type: 'error', id, message}          it cannot search (in Spanish)
//
// A search runs on every core: the worker the page asks coordinates helpers, one worker each,
// through ports of their own (trabajador.js), which the page gives them at the start:
//
//   page → worker   {type: 'module', module, helperPorts, leavesFirst}
//                                                         to the one that coordinates
//                   {type: 'module', module, coordinator}  to each helper
//
// One search at a time: a new one ends the workers of the one running, whose result nobody
// wants any more, and starts others; a failing worker (an error thrown in it, one a host's
// policy forbids, an error it reports) ends them all too, and onError(reason) says why in
// Spanish. onBusy(true) when a search starts, onBusy(false) when it is over, whichever way.
// The tests and the bench choose how many workers (`workers`), and how many leaves a search
// runs as they come before it hands any out (`leavesFirst`, the module's own unless given):
// with none, small searches spread too.
function startSearches(module, {onBusy, onResult, onError}, {workers = workerCount(), leavesFirst} = {}) {
    const source = URL.createObjectURL(
        new Blob([document.getElementById('trabajador').textContent], {type: 'text/javascript'}));
    let worker = null;   // the one that coordinates
    let helpers = [];
    let running = null;  // the id of the search the workers make, if any
    let lastId = 0;

    const forbidden = policyWatch();

    const end = () => {
        for (const w of [worker, ...helpers]) w.terminate();
        worker = null;
        helpers = [];
        if (running !== null) {
            running = null;
            onBusy(false);
        }
    };
    const fail = reason => {
        end();
        onError(reason);
    };
    const answers = {
        result(result) {
            if (result.id !== running) return;
            running = null;
            onBusy(false);
            onResult(result);
        },
        error: ({message}) => fail(message),
    };
    const watch = w => {
        w.onmessage = ({data}) => answers[data.type]?.(data);
        w.onerror = e => {
            e.preventDefault();
            if (!worker) return;  // ended already, by another's failure
            fail(e.message ? `el navegador detuvo la búsqueda («${e.message}»)`
                 : forbidden() ? `la política de seguridad de este sitio no permite «${forbidden()}»`
                 : 'el navegador detuvo la búsqueda');
        };
        w.onmessageerror = () => fail('el navegador no pudo pasar el resultado a la página');
        return w;
    };
    const start = () => {
        worker = watch(new Worker(source));
        const helperPorts = [];
        for (let h = 1; h < workers; ++h) {
            let helper;
            try {
                helper = watch(new Worker(source));
            } catch {
                break;  // as many as the browser gives: the search needs none
            }
            const channel = new MessageChannel();
            helper.postMessage({type: 'module', module, coordinator: channel.port2}, [channel.port2]);
            helperPorts.push(channel.port1);
            helpers.push(helper);
        }
        worker.postMessage({type: 'module', module, helperPorts, leavesFirst}, helperPorts);
    };
    start();
    return {
        search(values) {
            if (worker && running !== null) end();
            if (!worker) start();
            running = ++lastId;
            onBusy(true);
            worker.postMessage({type: 'search', id: running, values});
        },
    };
}

// What the host's policy forbade last: a worker it blocks fails with no message of its own.
function policyWatch() {
    let forbidden = null;
    document.addEventListener('securitypolicyviolation', e => {
        forbidden = `${e.effectiveDirective} ${e.blockedURI}`.trim();
    });
    return () => forbidden;
}

// The workers a search runs on: one a core the browser says it has, at most 16 (more add
// little and each holds a module's memory); ?trabajadores=N in the page's address sets them
// (1 .. 16), to compare.
function workerCount() {
    const asked = Number(new URLSearchParams(location.search).get('trabajadores'));
    const count = Number.isInteger(asked) && asked >= 1 ? asked : navigator.hardwareConcurrency || 1;
    return Math.min(Math.max(count, 1), 16);
}
