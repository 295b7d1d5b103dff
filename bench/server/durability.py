#!/usr/bin/env python3
"""Durability check for wordveil-server: a stream of score submissions from
several clients, the server killed with SIGKILL in the middle, then restarted
on the same database. Every submission that was answered 200 must be in the
boards afterwards, and the last one each client had answered, sent again with
its idempotency key, is a repeat answering the first scores. Only talks to
127.0.0.1."""
import base64, http.client, json, os, signal, socket, subprocess, sys, tempfile, threading, time

BINARY, SYNC = sys.argv[1], (sys.argv[2] if len(sys.argv) > 2 else "FULL")
CLIENTS, RUN_SECONDS = 8, 2.0
KEY = "durability-key"


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def start(port, db, settings):
    proc = subprocess.Popen([BINARY, "--listen", f"127.0.0.1:{port}", "--db", db, "--settings", settings,
                             "--threads", str(CLIENTS + 2)], stderr=subprocess.DEVNULL)
    for _ in range(200):
        try:
            c = http.client.HTTPConnection("127.0.0.1", port, timeout=1)
            c.request("GET", "/v1/health")
            if c.getresponse().status == 204:
                return proc
        except OSError:
            time.sleep(0.02)
    proc.kill()
    sys.exit("server did not start")


def call(conn, method, path, body, headers):
    conn.request(method, path, body=json.dumps(body) if body is not None else None, headers=headers)
    r = conn.getresponse()
    return r.status, r.read()


def main():
    work = tempfile.mkdtemp(prefix="wordveil-durability-")
    settings = os.path.join(work, "settings.json")
    with open(settings, "w") as f:
        json.dump({"server_key": KEY, "sqlite_synchronous": SYNC, "admin_listen": "", "access_log": False,
                   "allowed_link_hosts": ["127.0.0.1"],
                   "rate_limits": {"sign_in": {"per_minute": 0}}, "score_limits": {"submissions": {"per_minute": 0}}},
                  f)
    db = "sqlite:" + os.path.join(work, "server.db")
    port = free_port()
    proc = start(port, db, settings)
    basic = {"Authorization": "Basic " + base64.b64encode((KEY + ":").encode()).decode()}

    players = []
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
    for i in range(CLIENTS):
        status, body = call(conn, "POST", "/v1/auth/device", {"id": f"durability-device-{i:04d}"}, basic)
        assert status == 200, body
        token = json.loads(body)["token"]
        status, body = call(conn, "GET", "/v1/account", None, {"Authorization": "Bearer " + token})
        players.append({"token": token, "id": json.loads(body)["user"]["id"], "acked_best": -1, "acked_steps": 0,
                        "sent_steps": 0})

    stop = threading.Event()

    def stream(p):
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
        n = 0
        while not stop.is_set():
            n += 1
            payload = {"lifetimeScore": n, "periodicScore": 1, "displayName": "d", "avatarIndex": 0, "regionSuffix": "en"}
            p["sent_steps"] += 1
            headers = {"Authorization": "Bearer " + p["token"], "Idempotency-Key": f"{p['id'][:8]}-{n}"}
            try:
                status, body = call(c, "POST", "/v1/rpc/submit_score_rpc", payload, headers)
            except OSError:
                return  # the server is gone
            except http.client.HTTPException:
                return
            if status == 200:
                p["acked_best"] = n
                p["acked_steps"] += 1
                p["last"] = (payload, headers, json.loads(body))

    threads = [threading.Thread(target=stream, args=(p,)) for p in players]
    for t in threads:
        t.start()
    time.sleep(RUN_SECONDS)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    stop.set()
    for t in threads:
        t.join()
    acked = sum(p["acked_steps"] for p in players)

    proc = start(port, db, settings)
    try:
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
        repeats_wrong = 0
        for p in players:
            if "last" not in p:
                continue
            payload, headers, first = p["last"]
            status, body = call(conn, "POST", "/v1/rpc/submit_score_rpc", payload, headers)
            if status != 200 or json.loads(body)["periodic"]["score"] != first["periodic"]["score"]:
                repeats_wrong += 1
                print(f"player {p['id']}: repeat of {headers['Idempotency-Key']} answered {status} {body!r}, "
                      f"first answer {first}")
        auth = {"Authorization": "Bearer " + players[0]["token"]}
        boards = {}
        for board in ("regional_lifetime_leaderboard_en", "regional_periodic_leaderboard_en"):
            status, body = call(conn, "GET", f"/v1/leaderboards/{board}/records?limit=100", None, auth)
            assert status == 200, body
            boards[board] = {r["owner_id"]: int(r["score"]) for r in json.loads(body)["records"]}
    finally:
        proc.terminate()
        proc.wait()

    lost = 0
    for p in players:
        best = boards["regional_lifetime_leaderboard_en"].get(p["id"], -1)
        steps = boards["regional_periodic_leaderboard_en"].get(p["id"], 0)
        # A submission committed just before the kill may not have been answered: at most one more per client.
        if best < p["acked_best"] or steps < p["acked_steps"] or steps > p["sent_steps"]:
            lost += 1
            print(f"player {p['id']}: acked best {p['acked_best']} steps {p['acked_steps']}, stored {best} / {steps}")
    subprocess.run(["rm", "-rf", work])
    print(f"durability (synchronous={SYNC}): {acked} submissions answered 200 before SIGKILL, "
          f"{CLIENTS} clients; after restart {'ALL PRESENT' if lost == 0 else f'{lost} players missing data'}, "
          f"{'each repeat answered the first scores' if repeats_wrong == 0 else f'{repeats_wrong} repeats counted again'}")
    sys.exit(1 if lost or repeats_wrong else 0)


main()
