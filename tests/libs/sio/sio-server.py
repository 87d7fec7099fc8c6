"""A python-socketio peer for the client tests (Engine.IO 4 only).

Usage: /usr/bin/python3 sio-server.py PORT_FILE
"""
import asyncio
import os
import sys

import socketio
from aiohttp import web

sio = socketio.AsyncServer(async_mode="aiohttp")
app = web.Application()
sio.attach(app)
connections = 0


@sio.event
async def connect(sid, environ):
    global connections
    connections += 1
    await sio.emit("welcome", {"protocol": 4, "connections": connections}, to=sid)


@sio.on("echo")
async def echo(sid, *args):
    await sio.emit("echo", args[0] if len(args) == 1 else list(args), to=sid)


@sio.on("ackme")
async def ackme(sid, arg):
    return {"ok": True, "got": arg}, "second"


@sio.on("dropMe")
async def drop_me(sid):
    await sio.disconnect(sid)


async def main(port_file):
    runner = web.AppRunner(app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", 0)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.replace(port_file + ".tmp", port_file)
    # Ends with its standard input, like the node peer.
    loop = asyncio.get_running_loop()
    await loop.run_in_executor(None, sys.stdin.read)
    os._exit(0)


asyncio.run(main(sys.argv[1]))
