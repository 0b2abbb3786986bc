// Puts the web edition together: the page's template with its style, its code, the worker's
// code and the module inlined in base64, as one file that works opened from disk or from any
// host; and, with --sitio, a folder for a static host, where the same page links its manifest
// and registers a service worker that keeps it for when there is no network, with the icons
// and the Content-Security-Policy the page needs (cabeceras.txt).
// The page's code is its files in the order given, in one strict function of their own, so
// that their declarations stay out of the page's global scope; the last of them starts the page.
//   node montar.mjs --plantilla F --estilo F --trabajador F --modulo F
//                   --salida quorel.html [--sitio CARPETA --manifiesto F --servicio F
//                   --icono F --icono F] pagina.js...
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';

const archivo = {type: 'string'};
const {values: o, positionals: pagina} = parseArgs({
    allowPositionals: true,
    options: {plantilla: archivo, estilo: archivo, trabajador: archivo, modulo: archivo,
              salida: archivo, sitio: archivo, manifiesto: archivo, servicio: archivo,
              icono: {type: 'string', multiple: true}},
});
const faltan = ['plantilla', 'estilo', 'trabajador', 'modulo', 'salida'].filter(k => !o[k]);
if (o.sitio) faltan.push(...['manifiesto', 'servicio', 'icono'].filter(k => !o[k]));
if (faltan.length || pagina.length === 0) {
    console.error(`montar.mjs: faltan ${faltan.length ? faltan.map(k => '--' + k).join(', ') : 'los archivos de la página'}`);
    process.exit(2);
}

const lee = f => fs.readFileSync(f, 'utf8');
const partes = {
    '@ESTILO@': lee(o.estilo),
    '@PAGINA@': "(() => {\n'use strict';\n" + pagina.map(lee).join('\n') + '})();',
    '@TRABAJADOR@': lee(o.trabajador),
    '@MODULO@': fs.readFileSync(o.modulo).toString('base64'),
};
// A script's text must not end its own element.
for (const s of [partes['@PAGINA@'], partes['@TRABAJADOR@']])
    if (s.includes('</script')) throw new Error('un script contiene </script');

function rellena(plantilla, marcas) {
    let texto = plantilla;
    for (const [marca, contenido] of Object.entries(marcas)) {
        if (!texto.includes(marca)) throw new Error(`la plantilla no tiene ${marca}`);
        texto = texto.split(marca).join(contenido);
    }
    return texto;
}

function escribe(destino, contenido) {
    fs.writeFileSync(destino + '.tmp', contenido);
    fs.renameSync(destino + '.tmp', destino);
}

const plantilla = lee(o.plantilla);
escribe(o.salida, rellena(plantilla, {...partes, '@CABECERA@': ''}));
if (!o.sitio) process.exit(0);

// ---- The folder for a static host
fs.mkdirSync(o.sitio, {recursive: true});
const manifiesto = JSON.parse(lee(o.manifiesto));
const cabecera = [
    `<link rel="manifest" href="${path.basename(o.manifiesto)}">`,
    `<link rel="icon" href="${manifiesto.icons[0].src}">`,
    `<meta name="theme-color" content="${manifiesto.theme_color}">`,
].join('\n');
const indice = rellena(plantilla, {...partes, '@CABECERA@': cabecera});
const iconos = o.icono.map(f => path.basename(f));
for (const icono of manifiesto.icons)
    if (!iconos.includes(icono.src)) throw new Error(`el manifiesto nombra ${icono.src}, que no se da`);

// The service worker keeps every file of the folder, and is named after what they hold.
const copias = [['index.html', Buffer.from(indice)], [path.basename(o.manifiesto), fs.readFileSync(o.manifiesto)],
                ...o.icono.map(f => [path.basename(f), fs.readFileSync(f)])];
const huella = crypto.createHash('sha256');
for (const [, contenido] of copias) huella.update(contenido);
const servicio = rellena(lee(o.servicio), {
    '@VERSION@': huella.digest('hex').slice(0, 16),
    '@ARCHIVOS@': JSON.stringify(['./', ...copias.map(([nombre]) => nombre)]),
});

// What the page needs of a host's Content-Security-Policy, no more: its one inline script and
// its style by their hashes, WebAssembly, the search worker from blob: and the service worker
// from the folder itself.
const hash = texto => `'sha256-${crypto.createHash('sha256').update(texto).digest('base64')}'`;
const dentro = etiqueta => {
    const hallado = indice.match(new RegExp(`<${etiqueta}>([\\s\\S]*?)</${etiqueta}>`));
    if (!hallado) throw new Error(`la página no tiene <${etiqueta}>`);
    return hallado[1];
};
const politica = [`default-src 'self'`, `script-src ${hash(dentro('script'))} 'wasm-unsafe-eval'`,
                  `style-src ${hash(dentro('style'))}`, `worker-src 'self' blob:`, `object-src 'none'`,
                  `base-uri 'none'`, `form-action 'none'`].join('; ');

for (const [nombre, contenido] of copias) escribe(path.join(o.sitio, nombre), contenido);
escribe(path.join(o.sitio, path.basename(o.servicio)), servicio);
escribe(path.join(o.sitio, 'cabeceras.txt'), `Content-Security-Policy: ${politica}\n`);
