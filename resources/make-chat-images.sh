#!/bin/sh
# Draws the chat message pictures with ImageMagick. Run from anywhere; it
# rewrites the files it names under resources/images. Commit the output.
set -eu
IM=/usr/bin/convert
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
here=$(cd "$(dirname "$0")" && pwd)
img="$here/images"
mkdir -p "$img"
out() { printf '%s' "-strip -define png:exclude-chunks=date,time PNG32:$1"; }

# Message bubbles, 60 x 44, drawn as nine-patch sources (20 px borders):
# grey-white for others with the tail on the left, blue for the user's own
# text with the tail on the right, and a light frame for pictures.
bubble() {
    fill=$1
    stroke=$2
    side=$3
    name=$4
    if [ "$side" = left ]; then
        tail='polygon 8,9 1,13 8,17'
        body='roundrectangle 8,1 58,42 6,6'
    else
        tail='polygon 51,9 58,13 51,17'
        body='roundrectangle 1,1 51,42 6,6'
    fi
    "$IM" -size 60x44 xc:none -fill "$fill" -stroke "$stroke" -strokewidth 1 \
        -draw "$body" -stroke none -draw "$tail" $(out "$img/$name")
}
bubble '#FFFFFF' '#D9D9D9' left 'bubble_经典_left.png'
bubble '#F4F8FC' '#C9DDF0' right 'bubble_经典_right.png'
bubble '#3A8EE6' '#2F7BCB' right 'right.png'

# Waiting picture (an hourglass) and broken picture (a torn frame), 48 x 48.
"$IM" -size 48x48 xc:'#EEF2F6' -fill none -stroke '#9AA8B6' -strokewidth 2 \
    -draw 'polyline 14,8 34,8 24,24 34,40 14,40 24,24 14,8' $(out "$img/duz.png")
"$IM" -size 48x48 xc:'#F6EEEE' -fill none -stroke '#C08080' -strokewidth 2 \
    -draw 'rectangle 6,8 41,39' -draw 'polyline 6,30 16,20 24,28 30,22 41,33' \
    -draw 'line 30,8 22,39' $(out "$img/dud.png")

# Voice frames, 16 x 16: a dot and up to three arcs; frame 0 shows all.
voice() {
    colour=$1
    dir=$2
    name=$3
    arcs=$4
    draw="-fill $colour -stroke none -draw 'circle 3,8 3,6'"
    [ "$arcs" -ge 1 ] && draw="$draw -fill none -stroke $colour -strokewidth 1.6 -draw 'arc -1,3 9,13 -50,50'"
    [ "$arcs" -ge 2 ] && draw="$draw -fill none -stroke $colour -strokewidth 1.6 -draw 'arc -3,0 13,16 -50,50'"
    [ "$arcs" -ge 3 ] && draw="$draw -fill none -stroke $colour -strokewidth 1.6 -draw 'arc -5,-3 17,19 -50,50'"
    eval "\"$IM\" -size 16x16 xc:none $draw $dir $(out "$img/$name")"
}
for kind in receive send; do
    if [ $kind = receive ]; then c="'#555555'"; flip=""; else c="'#FFFFFF'"; flip="-flop"; fi
    voice "$c" "$flip" "bubble_voice_${kind}_icon_nor@2x.png" 3
    for n in 1 2 3; do
        voice "$c" "$flip" "bubble_voice_${kind}_icon_nor${n}@2x.png" "$n"
    done
done

# Folder of a shared-file card, 50 x 50.
"$IM" -size 50x50 xc:none -fill '#F2C14E' -draw 'roundrectangle 3,10 46,43 3,3' \
    -fill '#E0A92E' -draw 'polygon 3,12 3,8 18,8 22,12' $(out "$img/commonfile.png")

# Refresh arrow (16 x 16) and the enlarge mark of scaled pictures (15 x 15).
"$IM" -size 16x16 xc:none -fill none -stroke '#288ADD' -strokewidth 2 -draw 'arc 2,2 14,14 40,330' \
    -stroke none -fill '#288ADD' -draw 'polygon 10,1 15,5 9,7' $(out "$img/cln_refresh.png")
"$IM" -size 15x15 xc:none -fill '#333333' -draw 'roundrectangle 0,0 14,14 3,3' \
    -fill none -stroke white -strokewidth 1.5 -draw 'polyline 3,7 3,3 7,3' -draw 'polyline 11,7 11,11 7,11' \
    -draw 'line 3,3 11,11' $(out "$img/cln_enlarge.png")

# Generic file icon, 40 x 40, when the system has none.
"$IM" -size 40x40 xc:none -fill white -stroke '#8AA0B8' -strokewidth 1.5 \
    -draw 'polygon 8,2 26,2 34,10 34,38 8,38' -fill '#DCE6F0' -draw 'polygon 26,2 26,10 34,10' \
    -stroke none -fill '#8AA0B8' -font "$FONT" -pointsize 9 -gravity center -annotate +0+6 'FILE' \
    $(out "$img/cln_file.png")
