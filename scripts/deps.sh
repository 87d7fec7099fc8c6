#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# The one package list of the project: setup.sh and the test command both call it.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qtbase5-dev qtbase5-private-dev qtbase5-dev-tools qtdeclarative5-dev qtdeclarative5-dev-tools
  qtquickcontrols2-5-dev libqt5svg5-dev qtmultimedia5-dev libqt5x11extras5-dev
  qtwebengine5-dev libqt5webview5-dev libqt5sql5-sqlite qttools5-dev-tools
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls
  qml-module-qtquick-controls2 qml-module-qtquick-layouts qml-module-qtquick-dialogs
  qml-module-qtgraphicaleffects qml-module-qtqml-models2 qml-module-qttest
  qml-module-qtmultimedia qml-module-qtwebengine qml-module-qtwebview qml-module-qtwebchannel
  qml-module-qt-labs-platform qml-module-qt-labs-settings qml-module-qt-labs-folderlistmodel
  qtkeychain-qt5-dev libqrencode-dev libsqlite3-dev sqlite3
  libboost-dev libboost-system-dev libboost-thread-dev libboost-random-dev libboost-date-time-dev
  libwebsocketpp-dev rapidjson-dev libssl-dev zlib1g-dev libcurl4-openssl-dev libx11-dev libxcb1-dev
  libbenchmark-dev
  python3-socketio python3-aiohttp
  adwaita-icon-theme xvfb xauth trayer xdotool zbar-tools imagemagick openssl dbus-daemon gnome-keyring
  pulseaudio pulseaudio-utils libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-noto-cjk qttranslations5-l10n locales
  unicode-data
  nginx
)
missing=()
# Node 20 with its npm may come from another archive; Debian's npm conflicts with it.
command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs npm)
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# As root apt runs directly (a fresh machine may have no sudo); otherwise through sudo.
as_root=()
if [ "$(id -u)" != 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    as_root=(false)
  fi
fi
need_root() {
  [ "${as_root[*]}" = false ] || return 0
  echo "Needs root to $1: run as root, or install sudo." >&2
  exit 1
}
if [ ${#missing[@]} -gt 0 ]; then
  need_root "install ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The program runs under a Chinese UTF-8 locale (scripts/run.sh).
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
  need_root "add the zh_CN.UTF-8 locale"
  "${as_root[@]}" sed -i 's/^# *\(zh_CN\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen ||
    echo 'zh_CN.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
