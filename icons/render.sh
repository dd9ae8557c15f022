#!/usr/bin/env bash
# Renders Tarvel's icons from their SVG sources in icons/src into icons/*.png.
# Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick's convert. The PNGs
# are committed, so building Tarvel does not need either tool; run this after
# changing an SVG and commit the SVG and the PNGs together.
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "render.sh: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2
        exit 1
    fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# render SOURCE SIZE TARGET: one square PNG, forced to 8-bit RGBA and stripped
# of time stamps so that rendering again gives the same bytes.
render() {
    rsvg-convert --format png --width "$2" --height "$2" "src/$1" --output "$scratch/out.png"
    convert "$scratch/out.png" -strip -define png:exclude-chunks=date,time "PNG32:$3"
}

# Each with a twin of twice the size, "@2x", which Qt draws on high-density screens
# instead of scaling up the small one.
for name in bomb bug delete globe_network help information lock lock_open mail_yellow plus; do
    render "$name.svg" 16 "$name.png"
    render "$name.svg" 32 "$name@2x.png"
done
render safe.svg 32 safe.png
render safe.svg 64 safe@2x.png

# The product icon has drawings fitted to the pixel grid for the small sizes
# and one detailed drawing for the large sizes.
render tarvel_16.svg 16 tarvel_16.png
render tarvel_24.svg 24 tarvel_24.png
render tarvel_32.svg 32 tarvel_32.png
for size in 48 64 128 256 512; do
    render tarvel.svg "$size" "tarvel_$size.png"
done
