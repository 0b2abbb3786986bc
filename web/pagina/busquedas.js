// The conversation with the worker, which runs the searches off the page's thread. The page
// hands it the compiled modules once ({type: 'modules'}), then the fields' values at every
// press of CALCULAR ({type: 'search'}); it answers once with the module it chose ({type:
// 'chosen'}), then with each search's result in turn ({type: 'result'}).
function startSearches(modules, requested, {onChosen, onRunning, onResult}) {
    const worker = new Worker(URL.createObjectURL(
        new Blob([document.getElementById('trabajador').textContent], {type: 'text/javascript'})));
    worker.postMessage({type: 'modules', modules, chosen: requested in modules ? requested : null});
    let running = 0;
    worker.onmessage = ({data}) => {
        if (data.type === 'chosen') return onChosen(data.name);
        onRunning(--running);
        onResult(data);
    };
    return {
        search(values) {
            onRunning(++running);
            worker.postMessage({type: 'search', values});
        },
    };
}
