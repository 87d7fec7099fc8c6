#!/bin/sh
# Draws the desktop-share pictures with ImageMagick. Run from anywhere; it
# rewrites the files it names under resources/images. Commit the output.
set -eu
IM=/usr/bin/convert
here=$(cd "$(dirname "$0")" && pwd)
img="$here/images"
mkdir -p "$img"
out() { printf '%s' "-strip -define png:exclude-chunks=date,time PNG32:$1"; }

# A screen on its stand, for the invitation card (64 x 48, blue).
"$IM" -size 64x48 xc:none -fill '#1890EB' -draw 'roundrectangle 4,2 59,35 4,4' \
    -fill white -draw 'rectangle 8,6 55,31' -fill '#1890EB' -draw 'polygon 26,22 38,16 26,10' \
    -fill '#1890EB' -draw 'rectangle 28,36 35,41' -draw 'roundrectangle 18,41 45,45 2,2' \
    $(out "$img/desktopShare.png")
# A white screen with an eye, on the sharing panel's blue box (48 x 48).
"$IM" -size 48x48 xc:none -fill none -stroke white -strokewidth 3 \
    -draw 'roundrectangle 4,6 43,33 3,3' -draw 'line 24,34 24,40' -draw 'line 14,42 34,42' \
    -strokewidth 2 -draw 'ellipse 24,20 10,6 0,360' -fill white -draw 'circle 24,20 24,23' \
    $(out "$img/watching.png")
# Member states: accepted (orange ring) and in the room (green with a tick), 16 x 16.
"$IM" -size 16x16 xc:none -fill none -stroke '#F5A623' -strokewidth 2 -draw 'circle 8,8 8,2' \
    -fill '#F5A623' -stroke none -draw 'circle 8,8 8,6' \
    $(out "$img/connecting.png")
"$IM" -size 16x16 xc:none -fill '#2DB84D' -draw 'circle 8,8 8,1' -fill none -stroke white \
    -strokewidth 2 -draw 'polyline 4,8 7,11 12,5' \
    $(out "$img/connect_success.png")
# Inviting more members: a plus in a blue circle, 16 x 16.
"$IM" -size 16x16 xc:none -fill '#1890EB' -draw 'circle 8,8 8,1' -fill none -stroke white \
    -strokewidth 2 -draw 'line 8,4 8,12' -draw 'line 4,8 12,8' \
    $(out "$img/desktopShare_invite.png")
