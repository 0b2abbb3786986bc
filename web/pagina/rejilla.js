// The string grid: a canvas that the module paints as the window's grid is painted, in the
// screen's own pixels; a click or a key selects a cell through the module too. onSelect(cell)
// is called before each change of the selected cell; the header column and row are never
// selected. keyNames are the module's names of the keys that move the selection.
function stringGrid(c, place, scale, module, keyNames) {
    const canvas = document.createElement('canvas');
    canvas.className = 'rejilla';
    place(canvas, c);
    canvas.setAttribute('role', 'grid');
    let selected = {col: 1, row: 1};

    const paint = () => {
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
    const grid = {element: canvas, focusTarget: canvas, paint, rescaled: paint, onSelect: null};
    const select = cell => {
        if (!cell) return;
        if (grid.onSelect) grid.onSelect(cell);
        selected = cell;
        paint();
    };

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
        select(module.keyTarget(key, e.ctrlKey, selected));
    });
    canvas.addEventListener('focus', paint);
    canvas.addEventListener('blur', paint);
    return grid;
}
