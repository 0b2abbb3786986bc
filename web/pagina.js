// The web edition's window: its controls built from the form description the module exports,
// the calculate command run in a worker, and the way of a selected cell listed by the page's
// own copy of the module. Every text is the window's.
'use strict';
(async () => {
    // ---- The modules: the one with SIMD where the browser has SIMD, and the one without
    // A function returning a v128 constant validates only where WebAssembly has SIMD.
    const conSimd = WebAssembly.validate(new Uint8Array([
        0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b,
        0x03, 0x02, 0x01, 0x00, 0x0a, 0x16, 0x01, 0x14, 0x00, 0xfd, 0x0c, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0b]));
    const compila = async id => WebAssembly.compile(
        Uint8Array.from(atob(document.getElementById(id).textContent.trim()), c => c.charCodeAt(0)));
    const modulos = {escalar: await compila('modulo-escalar')};
    if (conSimd) modulos.simd = await compila('modulo-simd');
    // The searches use whichever the worker finds faster, or the one the address names
    // (quorel.html#simd, quorel.html#escalar); the ways are listed with the one without SIMD,
    // whose results are the same.
    const pedido = location.hash.slice(1);
    const quorel = (await WebAssembly.instantiate(modulos.escalar, {})).exports;
    if (quorel._initialize) quorel._initialize();

    const utf8 = new TextEncoder(), deUtf8 = new TextDecoder();
    const texto = longitud => deUtf8.decode(new Uint8Array(quorel.memory.buffer, quorel.quorel_texto(), longitud));
    const ponTexto = s => {
        const b = utf8.encode(s);
        new Uint8Array(quorel.memory.buffer, quorel.quorel_texto(), b.length).set(b);
        return b.length;
    };

    // ---- The form, from its description
    const formulario = JSON.parse(texto(quorel.quorel_formulario()));
    const raiz = document.getElementById('formulario');
    const marco = document.getElementById('marco');
    document.title = formulario.caption;
    const color = c => '#' + c.toString(16).padStart(6, '0');
    // The classic sans-serif font and its metric-compatible free stand-ins.
    const familia = '"Liberation Sans", Arimo, Arial, Helvetica, sans-serif';
    const ponFuente = (el, f) => {
        el.style.fontFamily = familia;
        el.style.fontSize = Math.abs(f.height) + 'px';
        el.style.fontWeight = f.bold ? 'bold' : 'normal';
        el.style.color = color(f.color);
    };
    raiz.style.width = formulario.clientWidth + 'px';
    raiz.style.height = formulario.clientHeight + 'px';
    raiz.style.background = color(formulario.color);
    ponFuente(raiz, formulario.font);

    const controles = {};
    const porOrden = [];
    const coloca = (el, c) => {
        el.classList.add('control');
        el.dataset.nombre = c.name;
        el.style.left = c.left + 'px';
        el.style.top = c.top + 'px';
        el.style.width = c.width + 'px';
        el.style.height = c.height + 'px';
        ponFuente(el, c.font);
        if (c.tabOrder >= 0) porOrden.push([c.tabOrder, el]);
        raiz.appendChild(el);
        controles[c.name] = el;
        return el;
    };

    // A label sizes itself to its text; a centred one keeps its centre.
    const etiqueta = c => {
        const el = document.createElement('span');
        el.className = 'etiqueta';
        coloca(el, c);
        el.style.width = el.style.height = '';
        el.textContent = c.text;
        const centro = c.left + Math.trunc(c.width / 2);
        el.ponTexto = t => {
            el.textContent = t;
            if (c.centred) el.style.left = (centro - Math.trunc(el.offsetWidth / 2)) + 'px';
        };
        el.ponTexto(c.text);
        return el;
    };

    // ---- Spin edits: whole numbers within MinValue .. MaxValue, as the window's
    // A text that is not a whole number of 32 bits reads as MinValue and shows it again;
    // typing lets in digits and signs only, by code point; pasting is not filtered; leaving
    // the field brings its value within the limits; the arrows step by 1 within them.
    const entero = t => {
        const m = /^ *([+-]?)([0-9]+)$/.exec(t);
        if (!m) return null;
        const v = (m[1] === '-' ? -1 : 1) * Number(m[2]);
        return v >= -2147483648 && v <= 2147483647 ? v + 0 : null;  // + 0: -0 reads as 0
    };
    const giro = c => {
        const el = document.createElement('div');
        el.className = 'giro';
        coloca(el, c);
        const campo = document.createElement('input');
        campo.className = 'caja';
        campo.type = 'text';
        campo.inputMode = 'numeric';
        campo.autocomplete = 'off';
        campo.spellcheck = false;
        campo.value = c.text;
        campo.setAttribute('aria-label', c.name);
        const flechas = document.createElement('div');
        flechas.className = 'flechas';
        const arriba = document.createElement('button'), abajo = document.createElement('button');
        arriba.textContent = '▲';
        abajo.textContent = '▼';
        arriba.tabIndex = abajo.tabIndex = -1;
        flechas.append(arriba, abajo);
        el.append(campo, flechas);
        const limita = v => Math.min(c.maxValue, Math.max(c.minValue, v));
        const valor = () => {
            const v = entero(campo.value);
            if (v !== null) return v;
            campo.value = String(c.minValue);
            return c.minValue;
        };
        const paso = d => { campo.value = String(limita(valor() + d)); };
        campo.addEventListener('keydown', e => {
            if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
                e.preventDefault();
                paso(e.key === 'ArrowUp' ? 1 : -1);
            } else if (e.key === 'PageUp' || e.key === 'PageDown') {
                e.preventDefault();
            }
        });
        campo.addEventListener('beforeinput', e => {
            if (e.inputType !== 'insertText' && e.inputType !== 'insertCompositionText') return;
            const dejado = Array.from(e.data || '').filter(ch => /[0-9+-]/u.test(ch)).join('');
            if (dejado === e.data) return;
            e.preventDefault();
            if (dejado) document.execCommand('insertText', false, dejado);
        });
        campo.addEventListener('blur', () => {
            const v = valor();
            if (limita(v) !== v) campo.value = String(limita(v));
        });
        for (const [b, d] of [[arriba, 1], [abajo, -1]])
            b.addEventListener('mousedown', e => {
                e.preventDefault();
                campo.focus();
                paso(d);
            });
        el.valor = valor;
        el.foco = campo;
        return el;
    };

    // ---- The grid: cells of 7 x 7 with 1-pixel lines, drawn in the screen's own pixels
    const rejilla = c => {
        const el = document.createElement('canvas');
        el.className = 'rejilla';
        coloca(el, c);
        el.setAttribute('role', 'grid');
        const celdas = Array.from({length: c.rowCount}, () => Array(c.colCount).fill(''));
        const g = {el, celdas, col: 1, fila: 1, alElegir: null};
        const ancho = c.defaultColWidth, alto = c.defaultRowHeight, borde = 2;
        const resaltado = 0x308cc6, textoResaltado = 0xffffff;
        g.dibuja = () => {
            const escala = (window.devicePixelRatio || 1) * zoom;
            el.width = Math.round(c.width * escala);
            el.height = Math.round(c.height * escala);
            const d = v => Math.round(v * escala);
            const x = el.getContext('2d');
            const rellena = (px, py, pw, ph, col) => {
                x.fillStyle = color(col);
                x.fillRect(d(px), d(py), d(px + pw) - d(px), d(py + ph) - d(py));
            };
            const w = c.width, h = c.height;
            rellena(0, 0, w, h, 0xffffff);
            // The sunken border, from the form description: a place below 0 counts from the
            // far edge, a length of 0 or less is the size less it.
            for (const [bx, by, bw, bh, col] of formulario.sunkenBorder)
                rellena(bx < 0 ? w + bx : bx, by < 0 ? h + by : by, bw <= 0 ? w + bw : bw,
                        bh <= 0 ? h + bh : bh, col);
            for (let r = 0; r < c.rowCount; ++r)
                for (let k = 0; k < c.colCount; ++k) {
                    const cx = borde + k * (ancho + 1), cy = borde + r * (alto + 1);
                    const fija = k === 0 || r === 0;
                    const linea = fija ? 0x808080 : 0xc0c0c0;
                    rellena(cx + ancho, cy, 1, alto + 1, linea);
                    rellena(cx, cy + alto, ancho + 1, 1, linea);
                    const elegida = k === g.col && r === g.fila;
                    rellena(cx, cy, ancho, alto, fija ? 0xf0f0f0 : elegida ? resaltado : 0xffffff);
                    if (celdas[r][k] === 'n')
                        rellena(cx + 1, cy + 1, ancho - 2, alto - 2, elegida ? textoResaltado : c.font.color);
                }
            if (document.activeElement === el) {
                const cx = borde + g.col * (ancho + 1) - 1, cy = borde + g.fila * (alto + 1) - 1;
                const x0 = d(cx), y0 = d(cy), x1 = d(cx + ancho + 2) - 1, y1 = d(cy + alto + 2) - 1;
                x.fillStyle = '#000000';
                for (let py = y0; py <= y1; ++py)
                    for (let px = x0; px <= x1; ++px)
                        if ((px === x0 || px === x1 || py === y0 || py === y1) && (px + py) % 2 === 0)
                            x.fillRect(px, py, 1, 1);
            }
        };
        // The selection event comes before each change of cell, by mouse or keyboard; the
        // header column and row are never selected.
        g.elige = (k, r) => {
            if (k < 1 || r < 1 || k >= c.colCount || r >= c.rowCount) return;
            if (g.alElegir) g.alElegir(k, r);
            g.col = k;
            g.fila = r;
            g.dibuja();
        };
        el.addEventListener('mousedown', e => {
            if (e.button !== 0) return;
            el.focus();
            const caja = el.getBoundingClientRect();
            const px = (e.clientX - caja.left) * c.width / caja.width - borde;
            const py = (e.clientY - caja.top) * c.height / caja.height - borde;
            if (px < 0 || py < 0) return;
            g.elige(Math.floor(px / (ancho + 1)), Math.floor(py / (alto + 1)));
        });
        el.addEventListener('keydown', e => {
            const ultimaCol = c.colCount - 1, ultimaFila = c.rowCount - 1;
            const pasos = {
                ArrowLeft: [g.col - 1, g.fila], ArrowRight: [g.col + 1, g.fila],
                ArrowUp: [g.col, g.fila - 1], ArrowDown: [g.col, g.fila + 1],
                Home: e.ctrlKey ? [1, 1] : [1, g.fila],
                End: e.ctrlKey ? [ultimaCol, ultimaFila] : [ultimaCol, g.fila],
                PageUp: [g.col, 1], PageDown: [g.col, ultimaFila],
            };
            if (!(e.key in pasos)) return;
            e.preventDefault();
            g.elige(...pasos[e.key]);
        });
        el.addEventListener('focus', () => g.dibuja());
        el.addEventListener('blur', () => g.dibuja());
        el.rejilla = g;
        return el;
    };

    const porTipo = {
        Label: etiqueta,
        BitBtn: c => {
            const el = coloca(document.createElement('button'), c);
            el.className += ' boton';
            el.textContent = c.text;
            return el;
        },
        Edit: c => {
            const el = coloca(document.createElement('input'), c);
            el.className += ' caja';
            el.type = 'text';
            el.value = c.text;
            return el;
        },
        Memo: c => {
            const el = coloca(document.createElement('textarea'), c);
            el.className += ' caja';
            el.value = c.text;
            el.spellcheck = false;
            return el;
        },
        CSpinEdit: giro,
        StringGrid: rejilla,
    };

    // The page zooms as a whole to fit a screen narrower than the window.
    let zoom = 1;
    const ajusta = () => {
        zoom = Math.min(1, window.innerWidth / (formulario.clientWidth + 2));
        raiz.style.transform = zoom === 1 ? '' : `scale(${zoom})`;
        marco.style.width = formulario.clientWidth * zoom + 'px';
        marco.style.height = formulario.clientHeight * zoom + 'px';
        for (const el of Object.values(controles)) if (el.rejilla) el.rejilla.dibuja();
    };

    for (const c of formulario.controls) porTipo[c.kind](c);
    porOrden.sort((a, b) => a[0] - b[0]);
    porOrden.forEach(([orden, el]) => { (el.foco || el).tabIndex = orden + 1; });
    ajusta();
    window.addEventListener('resize', ajusta);
    // Labels measure their text once the font is there.
    document.fonts.ready.then(() => {
        for (const el of Object.values(controles)) if (el.ponTexto) el.ponTexto(el.textContent);
    });
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener?.('change', ajusta);

    // ---- The calculate command and the way display, as the window's handlers
    const grid = controles.StringGrid1.rejilla;
    const campos = Array.from({length: 10}, (_, k) => controles['SpinEdit' + (k + 1)]);
    const separador = (new Intl.NumberFormat(navigator.language).formatToParts(1.5)
        .find(p => p.type === 'decimal') || {value: '.'}).value;

    grid.alElegir = (k, r) => {
        const numero = (r - 1) * (grid.celdas[0].length - 1) + k;
        controles.Memo2.value = texto(quorel.quorel_forma(numero));
    };

    const trabajador = new Worker(URL.createObjectURL(
        new Blob([document.getElementById('trabajador').textContent], {type: 'text/javascript'})));
    trabajador.postMessage({modulos, elegido: pedido in modulos ? pedido : null});
    let enCurso = 0;
    trabajador.onmessage = ({data}) => {
        if (data.elegido) {
            document.body.dataset.modulo = data.elegido;
            return;
        }
        --enCurso;
        document.body.dataset.buscando = enCurso;
        if (data.n < 3) return;  // fewer than three numbers: nothing changes
        new Uint8Array(quorel.memory.buffer, quorel.quorel_todos(), data.todos.length).set(data.todos);
        new Int32Array(quorel.memory.buffer, quorel.quorel_numeros(), 10).set(data.numeros);
        controles.Edit1.value = texto(quorel.quorel_tiempo(data.ms, ponTexto(separador)));
        controles.Label29.ponTexto(texto(quorel.quorel_entero(data.encontrados)));
        for (let numero = 1; numero <= 2000; ++numero)
            grid.celdas[Math.floor((numero - 1) / 50) + 1][(numero - 1) % 50 + 1] =
                quorel.quorel_pasos(numero) <= data.n ? 'n' : ' ';
        grid.dibuja();
        document.body.dataset.calculos = Number(document.body.dataset.calculos || 0) + 1;
    };
    controles.BitBtn1.addEventListener('click', () => {
        ++enCurso;
        document.body.dataset.buscando = enCurso;
        trabajador.postMessage({valores: campos.map(c => c.valor())});
    });

    // The first tab stop has the focus, as in the window.
    (porOrden[0][1].foco || porOrden[0][1]).focus();
    document.body.dataset.lista = 'si';
})();
