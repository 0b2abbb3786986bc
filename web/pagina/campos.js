// The spin edits: whole numbers within their limits, read, typed and stepped by the window's
// rules (the module's): a text that is not a whole number of 32 bits reads as the lower limit
// and shows it again; typing lets in only what a whole number holds, by code point; pasting is
// not filtered; leaving the field brings its value within the limits; the arrows step by 1
// within them. The calculate command reads checked(): the value as leaving the field leaves it,
// since in the window the focus always leaves a field before its button's click, and here a
// button may be pressed with no change of focus (a script, a browser whose buttons take none).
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
    filterTyping(field, character => module.typable(character));
    const checked = () => {
        const v = value();
        if (withinLimits(v) !== v) field.value = String(withinLimits(v));
        return withinLimits(v);
    };
    field.addEventListener('blur', checked);
    // A touch on an arrow steps without moving the focus to the field, which would bring up a
    // phone's keyboard.
    for (const [arrow, by] of [[up, 1], [down, -1]])
        arrow.addEventListener('pointerdown', e => {
            if (e.button !== 0) return;
            e.preventDefault();
            if (e.pointerType !== 'touch') field.focus();
            step(by);
        });
    const setValue = v => { field.value = String(v); };
    return {element, focusTarget: field, value, checked, setValue, maxValue: c.maxValue};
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
    const arrows = document.createElement('div');
    arrows.className = 'flechas';
    arrows.setAttribute('aria-hidden', 'true');  // the field's arrow keys step as they do
    const up = document.createElement('button'), down = document.createElement('button');
    up.textContent = '▲';
    down.textContent = '▼';
    up.tabIndex = down.tabIndex = -1;
    arrows.append(up, down);
    element.append(field, arrows);
    return {element, field, up, down};
}

// Typing into a field lets in only the characters typable(character) takes, one code point at
// a time. An input method's text is its own while it is composed (the browser lets nobody
// cancel it): once it is done, it goes where it began as only what typing lets in. What is
// let in is announced as typing is (an input event), for whoever follows the field's text.
function filterTyping(field, typable) {
    const kept = text => Array.from(text || '').filter(typable).join('');
    field.addEventListener('beforeinput', e => {
        if (e.inputType !== 'insertText' || e.isComposing) return;
        const typed = kept(e.data);
        if (typed === e.data) return;
        e.preventDefault();
        if (!typed) return;
        field.setRangeText(typed, field.selectionStart, field.selectionEnd, 'end');
        field.dispatchEvent(new Event('input', {bubbles: true}));
    });
    let composing = null;
    field.addEventListener('compositionstart', () => {
        composing = {before: field.value, start: field.selectionStart, end: field.selectionEnd};
    });
    field.addEventListener('compositionend', e => {
        if (!composing) return;
        const {before, start, end} = composing, typed = kept(e.data);
        composing = null;
        field.value = before.slice(0, start) + typed + before.slice(end);
        field.setSelectionRange(start + typed.length, start + typed.length);
        field.dispatchEvent(new Event('input', {bubbles: true}));
    });
}
