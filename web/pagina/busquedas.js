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
// One search at a time: a new one ends the worker of the one running, whose result nobody
// wants any more, and starts another; a failing worker (an error thrown in it, one a host's
// policy forbids, an error it reports) is ended too, and onError(reason) says why in Spanish.
// onBusy(true) when a search starts, onBusy(false) when it is over, whichever way.
function startSearches(module, {onBusy, onResult, onError}) {
    const source = URL.createObjectURL(
        new Blob([document.getElementById('trabajador').textContent], {type: 'text/javascript'}));
    let worker = null;
    let running = null;  // the id of the search the worker makes, if any
    let lastId = 0;

    const forbidden = policyWatch();

    const end = () => {
        worker.terminate();
        worker = null;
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
    const start = () => {
        worker = new Worker(source);
        worker.onmessage = ({data}) => answers[data.type]?.(data);
        worker.onerror = e => {
            e.preventDefault();
            fail(e.message ? `el navegador detuvo la búsqueda («${e.message}»)`
                 : forbidden() ? `la política de seguridad de este sitio no permite «${forbidden()}»`
                 : 'el navegador detuvo la búsqueda');
        };
        worker.onmessageerror = () => fail('el navegador no pudo pasar el resultado a la página');
        worker.postMessage({type: 'module', module});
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
