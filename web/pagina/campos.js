// The spin edits: whole numbers within their limits, read, typed and stepped by the window's
// rules (the module's): a text that is not a whole number of 32 bits reads as the lower limit
// and shows it again; typing lets in only what a whole number holds, by code point; pasting is
// not filtered; leaving the field brings its value within the limits; the arrows step by 1
// within them.
function spinEdit(c, place, module) {
    const {element, field, up, down} = spinParts(c, place);
    const withinLimits = value => module.withinLimits(value, c.minValue, c.maxValue);
    const value = () => {
        const v = module.wholeNumber(field.value);
        if (v !== null) return v;
        field.value = String(c.minValue);
        return c.minValue;
    };
    const step = by => { field.value = String(withinLimits(value() + by)); };

    field.addEventListener('keydown', e => {
        if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
            e.preventDefault();
            step(e.key === 'ArrowUp' ? 1 : -1);
        } else if (e.key === 'PageUp' || e.key === 'PageDown') {
            e.preventDefault();
        }
    });
    field.addEventListener('beforeinput', e => {
        if (e.inputType !== 'insertText' && e.inputType !== 'insertCompositionText') return;
        const kept = Array.from(e.data || '').filter(ch => module.typable(ch)).join('');
        if (kept === e.data) return;
        e.preventDefault();
        if (kept) field.setRangeText(kept, field.selectionStart, field.selectionEnd, 'end');
    });
    field.addEventListener('blur', () => {
        const v = value();
        if (withinLimits(v) !== v) field.value = String(withinLimits(v));
    });
    for (const [arrow, by] of [[up, 1], [down, -1]])
        arrow.addEventListener('mousedown', e => {
            e.preventDefault();
            field.focus();
            step(by);
        });
    return {element, focusTarget: field, value};
}

// The field and its two arrow buttons, which never take the focus.
function spinParts(c, place) {
    const element = document.createElement('div');
    element.className = 'giro';
    place(element, c);
    const field = document.createElement('input');
    field.className = 'caja';
    field.type = 'text';
    field.inputMode = 'numeric';
    field.autocomplete = 'off';
    field.spellcheck = false;
    field.value = c.text;
    field.setAttribute('aria-label', c.name);
    const arrows = document.createElement('div');
    arrows.className = 'flechas';
    const up = document.createElement('button'), down = document.createElement('button');
    up.textContent = '▲';
    down.textContent = '▼';
    up.tabIndex = down.tabIndex = -1;
    arrows.append(up, down);
    element.append(field, arrows);
    return {element, field, up, down};
}
