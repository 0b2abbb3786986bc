// The form, built from its description as the window's toolkit layer builds the window: every
// control where the description puts it, in its font, the tab stops in their order, and the
// whole zoomed to fit a screen narrower than the window.

// The classic sans-serif font and its metric-compatible free stand-ins.
const FONT_FAMILY = '"Liberation Sans", Arimo, Arial, Helvetica, sans-serif';

const cssColor = c => '#' + c.toString(16).padStart(6, '0');

function setFont(element, font) {
    element.style.fontFamily = FONT_FAMILY;
    element.style.fontSize = Math.abs(font.height) + 'px';
    element.style.fontWeight = font.bold ? 'bold' : 'normal';
    element.style.color = cssColor(font.color);
}

// The description's colours, for the style sheet: var(--highlight), var(--window-text), ...
function setColors(root, colors) {
    for (const [name, value] of Object.entries(colors))
        root.style.setProperty('--' + name.replace(/[A-Z]/g, c => '-' + c.toLowerCase()), cssColor(value));
}

// Builds the controls into root (inside frame, which takes the zoomed size). builders[kind](c,
// place, scale) makes a control of that kind from its description c: it puts its element in
// the form with place and returns {element, focusTarget, ...}; scale() is the screen's pixels
// a pixel of the form. Returns the controls by name and the first tab stop.
function buildForm(description, root, frame, builders) {
    document.title = description.caption;
    root.style.width = description.clientWidth + 'px';
    root.style.height = description.clientHeight + 'px';
    root.style.background = cssColor(description.color);
    setFont(root, description.font);
    setColors(root, description.colors);

    const place = (element, c) => {
        element.classList.add('control');
        element.dataset.nombre = c.name;
        element.style.left = c.left + 'px';
        element.style.top = c.top + 'px';
        element.style.width = c.width + 'px';
        element.style.height = c.height + 'px';
        setFont(element, c.font);
        root.appendChild(element);
        return element;
    };
    let zoom = 1;
    const scale = () => (window.devicePixelRatio || 1) * zoom;
    const controls = {}, tabStops = [];
    for (const c of description.controls) {
        const control = builders[c.kind](c, place, scale);
        controls[c.name] = control;
        if (c.tabOrder >= 0) tabStops.push([c.tabOrder, control.focusTarget ?? control.element]);
    }
    tabStops.sort((a, b) => a[0] - b[0]);
    tabStops.forEach(([order, element]) => { element.tabIndex = order + 1; });

    const each = method => { for (const control of Object.values(controls)) control[method]?.(); };
    const fit = () => {
        zoom = Math.min(1, window.innerWidth / (description.clientWidth + 2));
        root.style.transform = zoom === 1 ? '' : `scale(${zoom})`;
        frame.style.width = description.clientWidth * zoom + 'px';
        frame.style.height = description.clientHeight * zoom + 'px';
        each('rescaled');
    };
    fit();
    window.addEventListener('resize', fit);
    document.fonts.ready.then(() => each('fontsReady'));
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener?.('change', fit);
    return {controls, firstTabStop: tabStops[0][1]};
}

// ---- The plain controls

// A label sizes itself to its text; a centred one keeps its centre. Its size is measured again
// once the font is there.
function label(c, place) {
    const element = document.createElement('span');
    element.className = 'etiqueta';
    place(element, c);
    element.style.width = element.style.height = '';
    const centre = c.left + Math.trunc(c.width / 2);
    const setCaption = text => {
        element.textContent = text;
        if (c.centred) element.style.left = (centre - Math.trunc(element.offsetWidth / 2)) + 'px';
    };
    setCaption(c.text);
    return {element, setCaption, fontsReady: () => setCaption(element.textContent)};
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
