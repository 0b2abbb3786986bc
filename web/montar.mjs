// Puts the web edition together as one file: the page's template with its style, its code,
// the worker's code and the two modules (with SIMD and without) inlined in base64.
//   node montar.mjs plantilla estilo pagina trabajador modulo-simd modulo-escalar salida
import fs from 'fs';

const [plantilla, estilo, pagina, trabajador, simd, escalar, salida] = process.argv.slice(2);
if (!salida) {
    console.error('uso: node montar.mjs plantilla estilo pagina trabajador simd escalar salida');
    process.exit(2);
}
const partes = {
    '@ESTILO@': fs.readFileSync(estilo, 'utf8'),
    '@PAGINA@': fs.readFileSync(pagina, 'utf8'),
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
