// The string grid: a canvas that the module paints as the window's grid is painted, in the
// screen's own pixels at whatever size the layout gives it; a click or a key selects a cell
// through the module too. onSelect(cell) is called before each change of the selected cell;
// the header column and row are never selected. keyNames are the module's names of the keys
// that move the selection.
function stringGrid(c, place, module, keyNames) {
    const canvas = document.createElement('canvas');
    canvas.className = 'rejilla';
    place(canvas, c);
    canvas.style.setProperty('--proporcion', `${c.width} / ${c.height}`);
    let selected = {col: 1, row: 1};

    const speak = gridReader(canvas, c, module);

    // The screen's pixels a pixel of the form: the form's size at the canvas's, on this screen.
    const scale = () => (window.devicePixelRatio || 1) * (canvas.getBoundingClientRect().width / c.width || 1);
    const paint = () => {
        speak(selected);
        const s = scale();
        canvas.width = module.toDevice(c.width, s);
        canvas.height = module.toDevice(c.height, s);
        const fills = module.paintGrid(selected, document.activeElement === canvas, s);
        const context = canvas.getContext('2d');
        for (let k = 0; k < fills.length; k += 5) {
            context.fillStyle = cssColor(fills[k + 4]);
            context.fillRect(fills[k], fills[k + 1], fills[k + 2], fills[k + 3]);
        }
    };
    const grid = {element: canvas, focusTarget: canvas, paint, onSelect: null};
    const select = cell => {
        if (!cell) return;
        if (grid.onSelect) grid.onSelect(cell);
        selected = cell;
        paint();
    };
    grid.select = select;
    grid.selected = () => selected;

    // Painted again whenever its size on the screen changes: a new layout, another zoom.
    new ResizeObserver(paint).observe(canvas);
    window.addEventListener('resize', paint);

    listenToGrid(canvas, c, module, keyNames, select, () => selected);
    canvas.addEventListener('focus', paint);
    canvas.addEventListener('blur', paint);
    return grid;
}

// For a screen reader, a grid of the numbers' rows and columns (the header's left out), of
// which the canvas holds the selected cell alone, named by its number and whether the last
// calculation reached it. Returns what says the cell selected.
function gridReader(canvas, c, module) {
    canvas.setAttribute('role', 'grid');
    canvas.setAttribute('aria-rowcount', c.rowCount - 1);
    canvas.setAttribute('aria-colcount', c.colCount - 1);
    const row = document.createElement('div'), cell = document.createElement('div');
    row.setAttribute('role', 'row');
    cell.setAttribute('role', 'gridcell');
    cell.setAttribute('aria-selected', 'true');
    cell.id = 'celda-elegida';
    row.append(cell);
    canvas.append(row);
    canvas.setAttribute('aria-activedescendant', cell.id);
    return selected => {
        row.setAttribute('aria-rowindex', selected.row);
        cell.setAttribute('aria-colindex', selected.col);
        cell.textContent = `${module.numberOf(selected)}, ${module.marked(selected) ? 'alcanzado' : 'no alcanzado'}`;
    };
}

// A click or a key selects a cell through the module, as in the window.
function listenToGrid(canvas, c, module, keyNames, select, selected) {
    canvas.addEventListener('mousedown', e => {
        if (e.button !== 0) return;
        canvas.focus();
        const box = canvas.getBoundingClientRect();
        select(module.cellAt((e.clientX - box.left) * c.width / box.width,
                             (e.clientY - box.top) * c.height / box.height));
    });
    canvas.addEventListener('keydown', e => {
        const key = keyNames.indexOf(e.key.replace(/^Arrow/, ''));
        if (key < 0) return;
        e.preventDefault();
        select(module.keyTarget(key, e.ctrlKey, selected()));
    });
}
