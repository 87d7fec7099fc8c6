#!/bin/sh
# Draws the pictures of the sign-in window with ImageMagick.
# Run from anywhere; it rewrites the files it names under resources/images/.
set -eu
IM=/usr/bin/convert
here=$(cd "$(dirname "$0")" && pwd)
img="$here/images"
mkdir -p "$img"
out() { printf '%s' "-strip -define png:exclude-chunks=date,time PNG32:$1"; }

# A person on grey, for accounts without a face picture.
"$IM" -size 40x40 xc:'#d5dbe3' -fill white -draw 'circle 20,15 20,8' \
    -draw 'ellipse 20,36 13,10 180,360' $(out "$img/friend.png")
# The moving light of the sign-in progress strip.
"$IM" -size 215x3 gradient:none-'#8ec5ff' \( -size 215x3 gradient:'#8ec5ff'-none \) +append \
    $(out "$img/progress-bar.png")
# Keyboard icon of the password field.
"$IM" -size 18x12 xc:none -fill none -stroke '#8a8a8a' -draw 'roundrectangle 0,0 17,11 2,2' \
    -stroke none -fill '#8a8a8a' -draw 'rectangle 3,3 4,4' -draw 'rectangle 7,3 8,4' \
    -draw 'rectangle 11,3 12,4' -draw 'rectangle 3,6 4,7' -draw 'rectangle 7,6 8,7' \
    -draw 'rectangle 11,6 14,7' -draw 'rectangle 5,9 12,9' $(out "$img/login_keyboard.png")
# Delete mark of a remembered account.
"$IM" -size 12x12 xc:none -stroke white -strokewidth 2 -draw 'line 2,2 9,9' -draw 'line 9,2 2,9' \
    $(out "$img/login_delete.png")
