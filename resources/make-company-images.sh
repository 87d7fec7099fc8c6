#!/bin/sh
# Draws the company pages' pictures with ImageMagick. Run from anywhere; it
# rewrites the files it names under resources/images. Commit the output.
set -eu
IM=/usr/bin/convert
here=$(cd "$(dirname "$0")" && pwd)
img="$here/images"
mkdir -p "$img"
out() { printf '%s' "-strip -define png:exclude-chunks=date,time PNG32:$1"; }

# A building: the company picture and the navigation icons (24), written to
# the images folder or the folder given fourth.
building() {
    size=$1
    color=$2
    name=$3
    dir=${4:-$img}
    s=$((size - 1))
    w=$((size * 3 / 8))
    "$IM" -size ${size}x${size} xc:none -fill "$color" \
        -draw "rectangle $((size / 6)),$((size / 5)) $((size / 6 + w)),$s" \
        -draw "rectangle $((size / 6 + w + 1)),$((size / 2)) $((size * 5 / 6)),$s" \
        -fill white \
        -draw "rectangle $((size / 4)),$((size / 3)) $((size / 4 + size / 10)),$((size / 3 + size / 10))" \
        -draw "rectangle $((size / 4)),$((size / 2 + 2)) $((size / 4 + size / 10)),$((size / 2 + 2 + size / 10))" \
        $(out "$dir/$name")
}
# The company picture (the default face, shown round, also on the blue company
# header): the blue building on a white disc with a grey ring.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
building 40 '#288ADD' building.png "$tmp"
"$IM" -size 64x64 xc:none -fill white -stroke '#B8C4CE' -strokewidth 2 \
    -draw 'circle 32,32 32,2' "$tmp/building.png" -gravity center -geometry +0-1 -composite \
    $(out "$img/company.png")
building 24 '#288ADD' company_nav.png
building 24 '#3BA57A' comapny_sub_nav.png

# A department: three linked boxes.
dept() {
    color=$1
    name=$2
    "$IM" -size 24x24 xc:none -fill "$color" -stroke "$color" \
        -draw 'rectangle 8,2 16,8' -draw 'line 12,8 12,12' -draw 'line 5,12 19,12' \
        -draw 'line 5,12 5,15' -draw 'line 19,12 19,15' \
        -draw 'rectangle 1,15 9,21' -draw 'rectangle 15,15 23,21' $(out "$img/$name")
}
dept '#E39B2E' department_nav.png
dept '#288ADD' department.png

# A person.
"$IM" -size 24x24 xc:none -fill '#6C8EB5' -draw 'circle 12,8 12,3' \
    -draw 'ellipse 12,22 8,7 180,360' $(out "$img/employee_nav.png")

# The expander arrow of an open node, pointing down; a closed node turns it -90 degrees.
"$IM" -size 24x24 xc:none -fill '#8B8989' -draw 'polygon 6,9 18,9 12,17' \
    $(out "$img/arraw_right.png")

# The chat button of a member row: a speech bubble.
"$IM" -size 20x20 xc:none -fill '#288ADD' -draw 'roundrectangle 1,2 19,14 4,4' \
    -draw 'polygon 5,14 5,19 10,14' -fill white -draw 'circle 6,8 6,9' \
    -draw 'circle 10,8 10,9' -draw 'circle 14,8 14,9' $(out "$img/companymember_chat.png")

# Company application icons: the default and the one shown when loading fails.
"$IM" -size 60x60 xc:none -fill '#5EA7E5' -draw 'roundrectangle 2,2 57,57 10,10' \
    -fill white -draw 'rectangle 16,16 27,27' -draw 'rectangle 32,16 43,27' \
    -draw 'rectangle 16,32 27,43' -draw 'rectangle 32,32 43,43' $(out "$img/company_app_default.png")
"$IM" -size 60x60 xc:none -fill '#C9C9C9' -draw 'roundrectangle 2,2 57,57 10,10' \
    -stroke white -strokewidth 4 -draw 'line 20,20 40,40' -draw 'line 40,20 20,40' \
    $(out "$img/company_app_failed.png")

# The company card icon: three finder squares and a few modules.
"$IM" -size 40x40 xc:white -fill '#333333' \
    -draw 'rectangle 2,2 13,13' -draw 'rectangle 26,2 37,13' -draw 'rectangle 2,26 13,37' \
    -fill white -draw 'rectangle 4,4 11,11' -draw 'rectangle 28,4 35,11' -draw 'rectangle 4,28 11,35' \
    -fill '#333333' -draw 'rectangle 6,6 9,9' -draw 'rectangle 30,6 33,9' -draw 'rectangle 6,30 9,33' \
    -draw 'rectangle 17,3 20,6' -draw 'rectangle 17,11 22,14' -draw 'rectangle 19,19 24,22' \
    -draw 'rectangle 27,18 30,23' -draw 'rectangle 17,27 20,37' -draw 'rectangle 24,27 37,30' \
    -draw 'rectangle 30,33 37,37' -draw 'rectangle 3,18 10,21' $(out "$img/company_qrcode.png")
