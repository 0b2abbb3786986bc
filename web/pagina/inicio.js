// The page's start: the modules, the form from its description, and the window's two handlers,
// the calculate command (its search in the worker) and the way of a selected cell.

// The page's state, in one line outside the form.
const say = text => { document.getElementById('estado').textContent = text; };

async function main() {
    const modules = await compileModules();
    const module = await pageModule(modules.escalar);
    const description = module.description();
    const {controls, firstTabStop} = buildForm(description, document.getElementById('formulario'), {
        Label: label,
        BitBtn: button,
        Edit: textBox('input'),
        Memo: textBox('textarea'),
        CSpinEdit: (c, place) => spinEdit(c, place, module),
        StringGrid: (c, place) => stringGrid(c, place, module, description.gridKeys),
    });

    const grid = controls.StringGrid1;
    const fields = Array.from({length: description.limits.numbers}, (_, k) => controls['SpinEdit' + (k + 1)]);
    const separator = (new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find(p => p.type === 'decimal') || {value: '.'}).value;
    const body = document.body.dataset;

    const finder = numberBox(module, grid, description.limits.top);
    grid.onSelect = cell => {
        const number = module.numberOf(cell);
        controls.Memo2.setText(module.way(number));
        finder.selected(number);
    };
    const show = result => {
        if (result.count < 3) return;  // fewer than three numbers: nothing changes
        module.takeResults(result.table, result.numbers);
        controls.Edit1.setText(module.time(result.ms, separator));
        controls.Label29.setCaption(module.integerText(result.found));
        module.markCells(result.count);
        grid.paint();
        body.calculos = Number(body.calculos || 0) + 1;
    };
    // While a search runs the button stays down, the grid's marks fade (they are the last
    // numbers', not these) and the line under the form says so.
    const searches = startSearches(modules, location.hash.slice(1), {
        onChosen: name => { body.modulo = name; },
        onBusy: busy => {
            body.buscando = busy ? '1' : '0';
            controls.BitBtn1.element.classList.toggle('pulsado', busy);
            grid.element.classList.toggle('viejo', busy);
            say(busy ? 'Calculando…' : '');
        },
        onResult: show,
        onError: reason => say(`No se pudo calcular: ${reason}. Pulse CALCULAR para volver a intentarlo.`),
    });
    // A press starts a new search, cancelling the one running; with fewer than three numbers
    // above 0 nothing changes, as in the window.
    controls.BitBtn1.element.addEventListener('click', () => {
        const values = fields.map(f => f.checked());
        if (values.filter(v => v > 0).length >= 3) searches.search(values);
    });

    // The first tab stop has the focus, as in the window.
    firstTabStop.focus();
    body.lista = 'si';
}

// A page that cannot start says why instead of staying blank: most often a host whose
// Content-Security-Policy does not allow WebAssembly ('wasm-unsafe-eval').
main().catch(e => {
    say(typeof WebAssembly !== 'object' ? 'Quorel no puede funcionar aquí: este navegador no tiene WebAssembly.'
        : e instanceof WebAssembly.CompileError
            ? 'Quorel no puede funcionar aquí: este sitio no permite WebAssembly (su Content-Security-Policy ' +
              "necesita 'wasm-unsafe-eval')."
            : `Quorel no pudo empezar: ${e.message}.`);
});
