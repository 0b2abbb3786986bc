// The conversation with the worker, which runs the searches off the page's thread. The page
// hands it the compiled modules once ({type: 'modules'}), then the fields' values at every
// press of CALCULAR ({type: 'search'}); it answers once with the module it chose ({type:
// 'chosen'}), then with each search's result in turn ({type: 'result'}), or with {type:
// 'error', message} when it cannot search.
//
// A worker that fails (an error thrown in it, one the host's policy forbids, a refused search)
// is ended with the searches it held: onError(message) says why, in Spanish, and the next
// search starts a new one.
function startSearches(modules, requested, {onChosen, onRunning, onResult, onError}) {
    const source = URL.createObjectURL(
        new Blob([document.getElementById('trabajador').textContent], {type: 'text/javascript'}));
    let chosen = requested in modules ? requested : null;
    let worker = null, running = 0;

    // What the host's policy forbade last: a worker it blocks fails with no message of its own.
    let forbidden = null;
    document.addEventListener('securitypolicyviolation', e => {
        forbidden = `${e.effectiveDirective} ${e.blockedURI}`.trim();
    });
    const fail = reason => {
        worker.terminate();
        worker = null;
        running = 0;
        onRunning(0);
        onError(reason);
    };
    const start = () => {
        worker = new Worker(source);
        worker.onmessage = ({data}) => {
            if (data.type === 'chosen') {
                chosen = data.name;
                return onChosen(data.name);
            }
            if (data.type === 'error') return fail(data.message);
            onRunning(--running);
            onResult(data);
        };
        worker.onerror = e => {
            e.preventDefault();
            fail(e.message ? `el navegador detuvo la búsqueda («${e.message}»)`
                 : forbidden ? `la política de seguridad de este sitio no permite «${forbidden}»`
                 : 'el navegador detuvo la búsqueda');
        };
        worker.onmessageerror = () => fail('el navegador no pudo pasar el resultado a la página');
        worker.postMessage({type: 'modules', modules, chosen});
    };
    start();
    return {
        search(values) {
            if (!worker) start();
            onRunning(++running);
            worker.postMessage({type: 'search', values});
        },
    };
}
