#!/usr/bin/env bash
# Remakes the icon theme's PNGs and the web app's from ui/iconos/quorel.svg, the one drawing of the
# icon, and the Windows program's quorel.ico from them. They are kept in the repository as
# sources, so that building makes no image.
#   bash scripts/iconos.sh        (needs rsvg-convert and icotool: Debian's librsvg2-bin, icoutils)
source "$(dirname "$0")/lib.sh"
for lado in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$lado" -h "$lado" ui/iconos/quorel.svg -o "ui/iconos/quorel-$lado.png"
done
# The web app's, in the sizes its manifest names.
for lado in 192 512; do
    rsvg-convert -w "$lado" -h "$lado" ui/iconos/quorel.svg -o "ui/iconos/quorel-$lado.png"
done
# Windows' sizes in one file, each kept as the PNG it is (as Windows reads them since Vista).
icotool -c -o ui/iconos/quorel.ico --raw=ui/iconos/quorel-{16,24,32,48,64,128,256}.png
echo ui/iconos/quorel-{16,22,24,32,48,64,128,256,192,512}.png ui/iconos/quorel.ico
