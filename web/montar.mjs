// Puts the web edition together as one file: the page's template with its style, its code,
// the worker's code and the two modules (with SIMD and without) inlined in base64. The page's
// code is its files in the order given, in one strict function of their own, so that their
// declarations stay out of the page's global scope; the last of them starts the page.
//   node montar.mjs plantilla estilo trabajador modulo-simd modulo-escalar salida pagina.js...
import fs from 'fs';

const [plantilla, estilo, trabajador, simd, escalar, salida, ...pagina] = process.argv.slice(2);
if (pagina.length === 0) {
    console.error('uso: node montar.mjs plantilla estilo trabajador simd escalar salida pagina.js...');
    process.exit(2);
}
const partes = {
    '@ESTILO@': fs.readFileSync(estilo, 'utf8'),
    '@PAGINA@': "(() => {\n'use strict';\n" +
        pagina.map(archivo => fs.readFileSync(archivo, 'utf8')).join('\n') + '})();',
    '@TRABAJADOR@': fs.readFileSync(trabajador, 'utf8'),
    '@MODULO_SIMD@': fs.readFileSync(simd).toString('base64'),
    '@MODULO_ESCALAR@': fs.readFileSync(escalar).toString('base64'),
};
let html = fs.readFileSync(plantilla, 'utf8');
for (const [marca, contenido] of Object.entries(partes)) {
    if (!html.includes(marca)) throw new Error(`la plantilla no tiene ${marca}`);
    html = html.split(marca).join(contenido);
}
// A script's text must not end its own element.
for (const s of [partes['@PAGINA@'], partes['@TRABAJADOR@']])
    if (s.includes('</script')) throw new Error('un script contiene </script');
fs.writeFileSync(salida + '.tmp', html);
fs.renameSync(salida + '.tmp', salida);
