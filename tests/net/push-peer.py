"""A python-socketio push peer (Engine.IO 4) for the push channel tests.

Usage: /usr/bin/python3 push-peer.py PORT_FILE [PORT]
Answers "connectService" with "connectService" and prints one line per event
("connect", "connectService <arg>", "disConnectService <arg>"). A line
"push <json>" on standard input sends "sendMessage" with that payload to
every client. Ends with its standard input.
"""
import asyncio
import json
import os
import sys

import socketio
from aiohttp import web

sio = socketio.AsyncServer(async_mode="aiohttp")
app = web.Application()
sio.attach(app)


def say(text):
    print(text, flush=True)


@sio.event
async def connect(sid, environ):
    say("connect")


@sio.on("connectService")
async def connect_service(sid, arg):
    say("connectService " + str(arg))
    await sio.emit("connectService", arg, to=sid)


@sio.on("disConnectService")
async def disconnect_service(sid, arg):
    say("disConnectService " + str(arg))


async def commands():
    loop = asyncio.get_running_loop()
    while True:
        line = await loop.run_in_executor(None, sys.stdin.readline)
        if not line:
            os._exit(0)
        if line.startswith("push "):
            await sio.emit("sendMessage", json.loads(line[5:]))


async def main(port_file, port):
    runner = web.AppRunner(app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", port, reuse_address=True)
    await site.start()
    port = site._server.sockets[0].getsockname()[1]
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.replace(port_file + ".tmp", port_file)
    await commands()


asyncio.run(main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 0))
