// Debian's Chromium driven by puppeteer-core (QUOREL_PUPPETEER: its folder, which scripts/npm.sh
// fills; QUOREL_CHROMIUM: the browser, /usr/bin/chromium unless set), as the page's tests, its
// screenshots and its benchmark drive it; and a static server on 127.0.0.1 to serve it from.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

if (!process.env.QUOREL_PUPPETEER) throw new Error('falta QUOREL_PUPPETEER');
export const puppeteer = (await import(pathToFileURL(
    path.join(process.env.QUOREL_PUPPETEER, 'lib/esm/puppeteer/puppeteer-core.js')))).default;

// Chromium as these machines need it: no network of its own, and no sandbox only as root,
// where it does not start with one.
export const lanza = (opciones = {}) => puppeteer.launch({
    executablePath: process.env.QUOREL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ...opciones,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
           ...(opciones.args || [])],
});

// A static server on 127.0.0.1 for the files of a folder (or for one file at every path),
// with the headers given; with fechas, as most static servers are (python3 -m http.server):
// each file's Last-Modified from its own date, If-Modified-Since answered, no Cache-Control,
// which lets the browser keep a file as fresh for a tenth of its age. Returns its address and
// a close that also ends the connections a browser keeps open; left open, it does not keep the
// process alive.
export async function sirve(raiz, {cabeceras = {}, fechas = false} = {}) {
    const tipos = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
                   '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8'};
    const servidor = http.createServer((peticion, respuesta) => {
        let archivo = raiz;
        if (fs.statSync(raiz).isDirectory()) {
            const ruta = decodeURIComponent(new URL(peticion.url, 'http://x').pathname);
            archivo = path.join(raiz, path.normalize(ruta.endsWith('/') ? ruta + 'index.html' : ruta));
        }
        if (!archivo.startsWith(raiz) || !fs.existsSync(archivo) || fs.statSync(archivo).isDirectory()) {
            respuesta.writeHead(404);
            return respuesta.end();
        }
        const fecha = new Date(Math.floor(fs.statSync(archivo).mtimeMs / 1000) * 1000);
        const desde = Date.parse(peticion.headers['if-modified-since'] ?? '');
        if (fechas && fecha <= desde) {
            respuesta.writeHead(304, cabeceras);
            return respuesta.end();
        }
        respuesta.writeHead(200, {'Content-Type': tipos[path.extname(archivo)] || 'application/octet-stream',
                                  ...(fechas ? {'Last-Modified': fecha.toUTCString()} : {}), ...cabeceras});
        fs.createReadStream(archivo).pipe(respuesta);
    });
    await new Promise(listo => servidor.listen(0, '127.0.0.1', listo));
    servidor.unref();
    servidor.on('connection', conexion => conexion.unref());
    return {
        url: `http://127.0.0.1:${servidor.address().port}/`,
        cierra: () => new Promise(listo => {
            servidor.close(listo);
            servidor.closeAllConnections();
        }),
    };
}
