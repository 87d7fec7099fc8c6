#!/bin/sh
# Makes the desktop-share invitation sound (sound/ask.mp3): two soft chimes,
# synthesised here and encoded with the system's LAME library (Debian
# libmp3lame0) through ctypes. Run from anywhere; commit the output.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/sound"
/usr/bin/python3 - "$here/sound/ask.mp3" <<'PY'
import ctypes, math, sys

rate, seconds = 22050, 1.2
samples = int(rate * seconds)
pcm = (ctypes.c_short * samples)()
# Two notes (A5 then E5), each with a quick attack and an exponential fade.
for i in range(samples):
    t = i / rate
    v = 0.0
    for start, freq in ((0.0, 880.0), (0.35, 659.25)):
        u = t - start
        if u >= 0:
            env = min(1.0, u / 0.01) * math.exp(-u * 4.0)
            v += env * (math.sin(2 * math.pi * freq * u) + 0.3 * math.sin(4 * math.pi * freq * u))
    pcm[i] = int(max(-1.0, min(1.0, v * 0.35)) * 32767)

lame = ctypes.CDLL("libmp3lame.so.0")
lame.lame_init.restype = ctypes.c_void_p
gfp = ctypes.c_void_p(lame.lame_init())
lame.lame_set_in_samplerate(gfp, rate)
lame.lame_set_num_channels(gfp, 1)
lame.lame_set_mode(gfp, 3)  # mono
lame.lame_set_brate(gfp, 64)
lame.lame_set_quality(gfp, 2)
lame.lame_set_bWriteVbrTag(gfp, 0)
if lame.lame_init_params(gfp) < 0:
    sys.exit("lame_init_params failed")
size = int(1.25 * samples) + 7200
buf = (ctypes.c_ubyte * size)()
n = lame.lame_encode_buffer(gfp, pcm, pcm, samples, buf, size)
if n < 0:
    sys.exit("lame_encode_buffer failed: %d" % n)
data = bytes(buf[:n])
n = lame.lame_encode_flush(gfp, buf, size)
if n < 0:
    sys.exit("lame_encode_flush failed: %d" % n)
data += bytes(buf[:n])
lame.lame_close(gfp)
with open(sys.argv[1], "wb") as f:
    f.write(data)
PY
