#!/bin/sh
# Draws the program's pictures and face icons with ImageMagick.
# Run from anywhere; it rewrites resources/images/* (the files it names) and
# resources/faces/classic/*. Commit the output.
set -eu
IM=/usr/bin/convert
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
here=$(cd "$(dirname "$0")" && pwd)
img="$here/images"
faces="$here/faces/classic"
mkdir -p "$img" "$faces"

png() { "$IM" "$@"; }
out() { printf '%s' "-strip -define png:exclude-chunks=date,time PNG32:$1"; }

# Brand pictures: the word mark on the theme blue.
png -size 160x48 xc:none -fill '#288ADD' -draw 'roundrectangle 0,0 159,47 8,8' \
    -font "$FONT" -pointsize 26 -fill white -gravity center -annotate +0+0 'Tolvane' \
    $(out "$img/tolvanelogo.png")
png -size 96x96 xc:none -fill '#2576e2' -draw 'roundrectangle 0,0 95,95 16,16' \
    -font "$FONT" -pointsize 56 -fill white -gravity center -annotate +0+0 'T' \
    $(out "$img/tolvanelogo2.png")
png -size 64x64 xc:none -fill '#288ADD' -draw 'roundrectangle 0,0 63,63 12,12' \
    -font "$FONT" -pointsize 40 -fill white -gravity center -annotate +0+0 'T' \
    $(out "$img/tolvaneicon.png")
png -size 16x16 xc:none -fill '#288ADD' -draw 'roundrectangle 0,0 15,15 3,3' \
    -font "$FONT" -pointsize 12 -fill white -gravity center -annotate +0+0 'T' \
    $(out "$img/tolvanelogo3.png")

# Login background: a two-frame animation of a slowly shifting gradient.
png -size 430x330 gradient:'#2576e2'-'#8ec5ff' -size 430x330 gradient:'#1f6ad0'-'#9fd0ff' \
    -set delay 150 -loop 0 -colors 32 "$img/cln_ee_login_background.gif"

# Message-box icons, 32 x 32.
png -size 32x32 xc:none -fill '#288ADD' -draw 'circle 16,16 16,1' \
    -font "$FONT" -pointsize 22 -fill white -gravity center -annotate +0+0 '?' \
    $(out "$img/MessageBox_question.png")
png -size 32x32 xc:none -fill '#288ADD' -draw 'circle 16,16 16,1' \
    -font "$FONT" -pointsize 22 -fill white -gravity center -annotate +0+0 'i' \
    $(out "$img/MessageBox_information.png")
png -size 32x32 xc:none -fill '#F2B705' -draw 'polygon 16,2 31,29 1,29' \
    -font "$FONT" -pointsize 18 -fill black -gravity center -annotate +0+3 '!' \
    $(out "$img/MessageBox_warning.png")
png -size 32x32 xc:none -fill '#D44027' -draw 'circle 16,16 16,1' \
    -stroke white -strokewidth 4 -draw 'line 10,10 22,22' -draw 'line 22,10 10,22' \
    $(out "$img/MessageBox_critical.png")

# Round mask of the head pictures.
png -size 36x36 xc:black -fill white -draw 'circle 18,18 18,0' -type bilevel BMP3:"$img/bit.bmp"

# Message-box background.
png -size 64x64 gradient:'#FAFAFA'-'#E5EDF6' $(out "$img/menu_background.png")

# Space and project icons, 40 x 40: a house and a building.
png -size 40x40 xc:none -fill '#4A9BFF' -draw 'polygon 20,4 37,18 3,18' \
    -draw 'rectangle 8,18 32,36' -fill white -draw 'rectangle 17,24 23,36' \
    $(out "$img/space.png")
building() {
    colour=$1
    shift
    png -size 40x40 xc:none -fill "$colour" -draw 'roundrectangle 0,0 39,39 6,6' \
        -fill white -draw 'rectangle 11,8 29,34' -fill "$colour" \
        -draw 'rectangle 14,11 18,15' -draw 'rectangle 22,11 26,15' \
        -draw 'rectangle 14,19 18,23' -draw 'rectangle 22,19 26,23' \
        -draw 'rectangle 17,27 23,34' "$@"
}
building '#288ADD' $(out "$img/project.png")
building '#A1A1A1' $(out "$img/project_undisplay.png")
building '#A1A1A1' -fill '#F2B705' -draw 'circle 33,7 33,2' $(out "$img/project_own_undisplay.png")

# Title-bar buttons, 10 x 10: white glyphs for the theme bar and dark
# "_hover" variants for light title bars.
glyph() {
    name=$1
    shift
    png -size 10x10 xc:none -stroke white -strokewidth 1.5 -fill none "$@" $(out "$img/$name.png")
    png -size 10x10 xc:none -stroke '#555555' -strokewidth 1.5 -fill none "$@" $(out "$img/${name}_hover.png")
}
glyph toolbar_minimize -draw 'line 1,6 9,6'
glyph toolbar_maximize -draw 'rectangle 1,1 8,8'
glyph toolbar_maximize_restore -draw 'rectangle 1,3 6,8' -draw 'polyline 3,3 3,1 8,1 8,6 6,6'
glyph toolbar_close -draw 'line 1,1 8,8' -draw 'line 8,1 1,8'
glyph toolbar_menu -draw 'line 1,2 9,2' -draw 'line 1,5 9,5' -draw 'line 1,8 9,8'

# Busy indicator, 48 x 48: a ring with a bright head.
png -size 48x48 xc:none -fill none -stroke '#D4E8F8' -strokewidth 5 -draw 'circle 24,24 24,5' \
    -stroke '#288ADD' -draw 'arc 5,5 43,43 270,30' $(out "$img/loading_2.png")

# Clear button of the text fields, 12 x 12.
png -size 12x12 xc:none -fill '#B2B2B2' -draw 'circle 6,6 6,0' \
    -stroke white -strokewidth 1.5 -draw 'line 4,4 8,8' -draw 'line 8,4 4,8' \
    $(out "$img/cln_chatroom_colse.png")

# Search icons, 12 x 12: white on the blue field, grey once text is typed.
lens() {
    png -size 12x12 xc:none -fill none -stroke "$1" -strokewidth 1.5 -draw 'circle 5,5 5,1' \
        -strokewidth 2 -draw 'line 8,8 11,11' $(out "$img/$2.png")
}
lens white search
lens '#808080' search_hover

# Calendar icon, 16 x 16.
png -size 16x16 xc:none -fill white -stroke '#288ADD' -strokewidth 1 -draw 'rectangle 1,2 14,14' \
    -fill '#288ADD' -draw 'rectangle 1,2 14,5' -stroke none \
    -draw 'rectangle 4,8 5,9' -draw 'rectangle 7,8 8,9' -draw 'rectangle 10,8 11,9' \
    -draw 'rectangle 4,11 5,12' -draw 'rectangle 7,11 8,12' $(out "$img/calendar.png")

# Scroll-bar arrows, 8 x 5, and the tree's branch mark, 10 x 10.
png -size 8x5 xc:none -fill '#808080' -draw 'polygon 0,4 4,0 7,4' $(out "$img/list_arrow_up.png")
png -size 8x5 xc:none -fill '#808080' -draw 'polygon 0,0 4,4 7,0' $(out "$img/list_arrow_down.png")
png -size 10x10 xc:none -fill '#808080' -draw 'polygon 1,3 5,7 9,3' $(out "$img/arrow_down.png")

# Faces 0..97: 7 eye shapes x 7 mouths x with or without cheeks, drawn at
# 56 x 56 and reduced to 18 x 18 for the small set.
eyes() {
    case $1 in
    0) echo "-fill '#5A3A10' -draw 'ellipse 20,22 3,4 0,360' -draw 'ellipse 36,22 3,4 0,360'" ;;
    1) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'arc 15,19 25,27 200,340' -draw 'arc 31,19 41,27 200,340'" ;;
    2) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'line 15,22 25,22' -draw 'line 31,22 41,22'" ;;
    3) echo "-fill white -stroke '#5A3A10' -strokewidth 2 -draw 'circle 20,22 20,16' -draw 'circle 36,22 36,16' -stroke none -fill '#5A3A10' -draw 'circle 20,23 20,20' -draw 'circle 36,23 36,20'" ;;
    4) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'line 15,18 25,24' -draw 'line 41,18 31,24' -stroke none -fill '#5A3A10' -draw 'circle 21,26 21,24' -draw 'circle 35,26 35,24'" ;;
    5) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'arc 15,17 25,25 20,160' -draw 'arc 31,17 41,25 20,160'" ;;
    6) echo "-fill '#D44027' -draw 'polygon 20,27 14,20 17,17 20,19 23,17 26,20' -draw 'polygon 36,27 30,20 33,17 36,19 39,17 42,20'" ;;
    esac
}
mouth() {
    case $1 in
    0) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'arc 16,26 40,42 20,160'" ;;
    1) echo "-fill '#8A2A10' -stroke '#5A3A10' -strokewidth 2 -draw 'arc 16,28 40,46 0,180' -draw 'line 16,37 40,37'" ;;
    2) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'arc 18,36 38,48 200,340'" ;;
    3) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'line 19,39 37,39'" ;;
    4) echo "-fill '#8A2A10' -stroke '#5A3A10' -strokewidth 2 -draw 'ellipse 28,39 5,6 0,360'" ;;
    5) echo "-fill none -stroke '#5A3A10' -strokewidth 3 -draw 'bezier 18,40 23,35 28,40 33,45 38,40'" ;;
    6) echo "-fill '#8A2A10' -stroke '#5A3A10' -strokewidth 2 -draw 'arc 18,32 38,44 0,180' -stroke none -fill '#E86A8A' -draw 'ellipse 28,43 4,3 0,360'" ;;
    esac
}
n=0
for cheeks in 0 1; do
    for e in 0 1 2 3 4 5 6; do
        for m in 0 1 2 3 4 5 6; do
            if [ $cheeks = 1 ]; then
                extra="-stroke none -fill '#F29A9A' -draw 'ellipse 13,32 4,3 0,360' -draw 'ellipse 43,32 4,3 0,360'"
            else
                extra=""
            fi
            eval "png -size 56x56 xc:none -fill '#FFCC33' -stroke '#C08000' -strokewidth 2 \
                -draw 'circle 28,28 28,3' $extra -stroke none $(eyes $e) -stroke none $(mouth $m) \
                $(out "$faces/$n.png")"
            png "$faces/$n.png" -resize 18x18 $(out "$faces/${n}_small.png")
            n=$((n + 1))
        done
    done
done

# Main window: content-tab icons, 24 x 24, grey-blue (PC-N) and blue when
# selected (PC-1N): 1 chats, 2 contacts, 4 mine, 5 space, 6 projects, 7 work.
tab_icon() {
    colour=$1
    name=$2
    shift 2
    png -size 24x24 xc:none -fill none -stroke "$colour" -strokewidth 2 "$@" $(out "$img/$name.png")
}
for state in normal selected; do
    if [ $state = normal ]; then c='#7FA7C9'; p=''; else c='#1890EB'; p='1'; fi
    tab_icon "$c" "PC-${p}1" -draw 'roundrectangle 2,3 21,16 4,4' -draw 'polyline 7,16 6,21 12,16'
    tab_icon "$c" "PC-${p}2" -draw 'circle 12,8 12,3' -draw 'arc 3,13 21,29 180,360'
    tab_icon "$c" "PC-${p}4" -draw 'circle 12,12 12,2' -draw 'circle 12,10 12,7' -draw 'arc 6,14 18,24 200,340'
    tab_icon "$c" "PC-${p}5" -draw 'polyline 2,12 12,3 22,12' -draw 'polyline 5,10 5,21 19,21 19,10'
    tab_icon "$c" "PC-${p}6" -draw 'rectangle 5,3 19,21' -draw 'line 9,8 15,8' -draw 'line 9,12 15,12' -draw 'line 9,16 15,16'
    tab_icon "$c" "PC-${p}7" -draw 'roundrectangle 2,7 21,20 2,2' -draw 'polyline 8,7 8,3 15,3 15,7' -draw 'line 2,13 21,13'
done

# Main window: tool-row pictures, 20 x 20, white line drawings.
tool_icon() {
    name=$1
    shift
    png -size 20x20 xc:none -fill none -stroke white -strokewidth 2 "$@" $(out "$img/$name.png")
}
tool_icon cln_allocation -draw 'rectangle 3,2 16,18' -draw 'polyline 6,7 8,9 12,5' -draw 'line 6,13 13,13'
tool_icon cln_yun -draw 'bezier 4,15 1,15 1,9 6,9' -draw 'bezier 6,9 7,3 14,3 14,8' -draw 'bezier 14,8 19,8 19,15 15,15' -draw 'line 4,15 15,15'
tool_icon cln_qzone -draw 'polyline 2,10 10,3 18,10' -draw 'polyline 4,9 4,17 16,17 16,9'
tool_icon cln_client -draw 'circle 10,6 10,3' -draw 'arc 3,11 17,25 180,360'
tool_icon cln_projectlib -draw 'rectangle 3,3 17,17' -draw 'line 3,8 17,8' -draw 'line 8,8 8,17'
tool_icon cln_app -draw 'rectangle 2,2 8,8' -draw 'rectangle 12,2 18,8' -draw 'rectangle 2,12 8,18' -draw 'rectangle 12,12 18,18'
tool_icon cln_blackboard -draw 'rectangle 2,3 18,14' -draw 'line 6,14 4,19' -draw 'line 14,14 16,19'
# Verification messages: an envelope, 20 x 16.
png -size 20x16 xc:none -fill none -stroke white -strokewidth 2 -draw 'rectangle 1,1 18,14' \
    -draw 'polyline 1,1 10,9 18,1' $(out "$img/ApplyMessageBox2.png")

# Group windows: the group picture (64 x 64, also a group's default face), the
# rename pencil (16 x 16) and the member-row icons (20 x 20).
png -size 64x64 xc:none -fill '#4A9BFF' -draw 'circle 32,32 32,1' -fill white \
    -draw 'circle 22,25 22,18' -draw 'arc 10,33 34,57 180,360' \
    -draw 'circle 42,25 42,18' -draw 'arc 30,33 54,57 180,360' $(out "$img/group.png")
# A project group's default face (64 x 64): a building with two members in front.
png -size 64x64 xc:none -fill '#2BA57A' -draw 'circle 32,32 32,1' -fill white \
    -draw 'rectangle 22,10 42,40' -fill '#2BA57A' -draw 'rectangle 26,14 30,18' \
    -draw 'rectangle 34,14 38,18' -draw 'rectangle 26,22 30,26' -draw 'rectangle 34,22 38,26' \
    -fill white -stroke '#2BA57A' -strokewidth 2 -draw 'circle 21,38 21,32' \
    -draw 'arc 10,44 32,62 180,360' -draw 'circle 43,38 43,32' -draw 'arc 32,44 54,62 180,360' \
    $(out "$img/projectgroup.png")
png -size 16x16 xc:none -fill white -stroke '#1F5F99' -strokewidth 1 \
    -draw 'polygon 2,14 3,10 11,2 14,5 6,13' -draw 'line 3,10 6,13' $(out "$img/group_edit_name.png")
member_icon() {
    name=$1
    colour=$2
    shift 2
    png -size 20x20 xc:none -fill "$colour" -draw 'circle 10,10 10,1' -fill none -stroke white \
        -strokewidth 2 "$@" $(out "$img/$name.png")
}
member_icon member_info '#288ADD' -draw 'line 10,9 10,15' -draw 'point 10,5' -draw 'line 10,5 10,6'
member_icon member_chat '#2FB36B' -draw 'roundrectangle 5,5 15,12 2,2' -draw 'polyline 7,12 6,15 10,12'
member_icon member_delete '#D44027' -draw 'line 6,10 14,10'
member_icon member_exit '#F28C28' -draw 'polyline 9,6 6,6 6,14 9,14' -draw 'line 8,10 15,10' \
    -draw 'polyline 12,7 15,10 12,13'
member_icon projectgroup-dissolution '#D44027' -draw 'line 7,7 13,13' -draw 'line 13,7 7,13'

# Picture viewer: the failure picture (96 x 96), the tip icon (20 x 20) and the
# toolbar icons (18 x 18, white on the dark bar).
png -size 96x96 xc:none -fill '#555555' -draw 'roundrectangle 6,14 89,81 6,6' -fill '#888888' \
    -draw 'polygon 14,72 38,42 54,60 64,50 82,72' -draw 'circle 66,30 66,24' \
    -stroke '#D44027' -strokewidth 5 -draw 'line 20,20 76,76' $(out "$img/loadFail.png")
png -size 20x20 xc:none -fill '#288ADD' -draw 'circle 10,10 10,1' -fill white \
    -draw 'rectangle 9,5 11,12' -draw 'rectangle 9,14 11,16' $(out "$img/remind_clnblue.png")
viewer_icon() {
    name=$1
    shift
    png -size 18x18 xc:none -fill none -stroke white -strokewidth 2 "$@" $(out "$img/$name.png")
}
viewer_icon image_rotate_left -draw 'arc 3,3 15,15 180,450' -draw 'polyline 1,6 3,9 6,7'
viewer_icon image_rotate_right -draw 'arc 3,3 15,15 90,360' -draw 'polyline 17,6 15,9 12,7'
viewer_icon image_save -draw 'line 9,2 9,11' -draw 'polyline 5,8 9,12 13,8' -draw 'line 3,15 15,15'
viewer_icon image_delete -draw 'line 3,4 15,4' -draw 'rectangle 5,5 13,16' -draw 'line 7,2 11,2'
viewer_icon image_close -draw 'line 4,4 14,14' -draw 'line 14,4 4,14'
