// The form, built from its description as the window's toolkit layer builds the window: every
// control where the description puts it, in its font, the tab stops in their order. On a
// screen narrower than the form, the same controls are laid out for touch instead (the style
// sheet's .movil), never shrunk: browser zoom enlarges the page on every screen.

// The classic sans-serif font and its metric-compatible free stand-ins.
const FONT_FAMILY = '"Liberation Sans", Arimo, Arial, Helvetica, sans-serif';

const cssColor = c => '#' + c.toString(16).padStart(6, '0');

// The font's size goes to the style sheet as var(--letra), which the phone layout raises.
function setFont(element, font) {
    element.style.fontFamily = FONT_FAMILY;
    element.style.setProperty('--letra', Math.abs(font.height) + 'px');
    element.style.fontWeight = font.bold ? 'bold' : 'normal';
    element.style.color = cssColor(font.color);
}

// The description's colours, for the style sheet: var(--highlight), var(--window-text), ...,
// for the form and what the page adds around it.
function setColors(root, colors) {
    for (const [name, value] of Object.entries(colors))
        root.style.setProperty('--' + name.replace(/[A-Z]/g, c => '-' + c.toLowerCase()), cssColor(value));
}

// Builds the controls into root. builders[kind](c, place) makes a control of that kind from its
// description c: it puts its element in the form with place and returns {element, focusTarget,
// ...}. A control's laidOut() is called when the layout changes between the form's and the
// phone's, fontsReady() once the fonts are there. A control the description gives a spoken
// name has it for screen readers. Returns the controls by name.
function buildForm(description, root, builders) {
    document.title = description.caption;
    root.style.setProperty('--w', description.clientWidth + 'px');
    root.style.setProperty('--h', description.clientHeight + 'px');
    root.style.background = cssColor(description.color);
    // For what the page lays out around the form: its width, and its face for a phone's page.
    document.body.style.setProperty('--ancho-formulario', description.clientWidth + 'px');
    document.body.style.setProperty('--cara', cssColor(description.color));
    setFont(root, description.font);
    setColors(document.body, description.colors);

    // The place and size go to the style sheet too (var(--x), var(--y), var(--w), var(--h)),
    // which keeps them in the form's layout and lays the controls out otherwise on a phone.
    const place = (element, c) => {
        element.classList.add('control');
        element.dataset.nombre = c.name;
        for (const [name, value] of [['--x', c.left], ['--y', c.top], ['--w', c.width], ['--h', c.height]])
            element.style.setProperty(name, value + 'px');
        setFont(element, c.font);
        root.appendChild(element);
        return element;
    };
    const controls = {}, tabStops = [];
    for (const c of description.controls) {
        const control = builders[c.kind](c, place);
        controls[c.name] = control;
        if (c.accessibleName) (control.focusTarget ?? control.element).setAttribute('aria-label', c.accessibleName);
        if (c.tabOrder >= 0) tabStops.push({c, element: control.focusTarget ?? control.element});
    }
    // The window's tab cycle, entered at its first spin edit: the page opens with nothing
    // focused, and the first Tab reaches the first number to type, not CALCULAR.
    tabStops.sort((a, b) => a.c.tabOrder - b.c.tabOrder);
    const first = Math.max(0, tabStops.findIndex(t => t.c.kind === 'CSpinEdit'));
    [...tabStops.slice(first), ...tabStops.slice(0, first)].forEach(({element}, k) => { element.tabIndex = k + 1; });
    // In the page the controls stand in their reading order, top to bottom and left to right,
    // which a screen reader follows, and the phone's layout too.
    const reading = [...description.controls].sort((a, b) => a.top - b.top || a.left - b.left);
    for (const c of reading) root.appendChild(controls[c.name].element);

    const each = method => { for (const control of Object.values(controls)) control[method]?.(); };
    const narrow = matchMedia(`(max-width: ${description.clientWidth}px)`);
    const layOut = () => {
        document.body.classList.toggle('movil', narrow.matches);
        each('laidOut');
    };
    layOut();
    narrow.addEventListener('change', layOut);
    document.fonts.ready.then(() => each('fontsReady'));
    return controls;
}

// ---- The plain controls

// A label sizes itself to its text; a centred one keeps its centre. Its size is measured again
// once the font is there, and when it is laid out again (it may have been hidden).
function label(c, place) {
    const element = document.createElement('span');
    element.className = c.axis ? 'etiqueta eje' : 'etiqueta';
    if (c.axis) element.setAttribute('aria-hidden', 'true');
    place(element, c);
    const centre = c.left + Math.trunc(c.width / 2);
    const setCaption = text => {
        element.textContent = text;
        if (c.centred && element.offsetWidth)
            element.style.setProperty('--x', (centre - Math.trunc(element.offsetWidth / 2)) + 'px');
    };
    setCaption(c.text);
    const measure = () => setCaption(element.textContent);
    return {element, setCaption, fontsReady: measure, laidOut: measure};
}

function button(c, place) {
    const element = place(document.createElement('button'), c);
    element.className += ' boton';
    element.textContent = c.text;
    return {element, focusTarget: element};
}

// A single-line edit (input) or a memo (textarea).
function textBox(tag) {
    return (c, place) => {
        const element = place(document.createElement(tag), c);
        element.className += ' caja';
        if (tag === 'input') element.type = 'text';
        else element.spellcheck = false;
        element.value = c.text;
        return {element, focusTarget: element, setText: text => { element.value = text; }};
    };
}
