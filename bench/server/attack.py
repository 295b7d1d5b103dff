#!/usr/bin/env python3
"""Attacks a local wordveil-server the ways that used to hurt it and prints
what the server did. Everything is on 127.0.0.1 and bounded in time.

  attack.py BINARY slow       60 sockets trickling a chunked / two-length body,
                              then 7 health probes (each with a 2 s timeout)
  attack.py BINARY fds        the server under `ulimit -n 128` with 300
                              connections queued: its CPU use over 3 s, then
                              health once they close
  attack.py BINARY wal SECS   submissions from 50 connections for SECS seconds
                              (needs wrk): the largest -wal file seen
  attack.py BINARY term       SIGTERM 3 s into 6 s of submissions (wrk): wrk's
                              read errors, the exit status, the last log line
  attack.py BINARY refresh [N] N rounds (160) of one refresh token sent twice at
                              once on two connections: double spends, and new
                              tokens that still refresh after the reuse
  attack.py BINARY smuggle    requests hiding a second one behind a bare LF or CR
                              (a length or a Transfer-Encoding another parser
                              would read) and a bare-LF request: the statuses
                              answered, whether the server closed, how fast
  attack.py BINARY pipeline [N] N connections (1) pipelining health probes and
                              never reading an answer (11 s): the server's
                              resident memory before and at its largest, the
                              bytes it took
  attack.py BINARY twowriters  a second server started on the first one's SQLite
                              file: whether it runs, its last log line
  attack.py BINARY diskfull    writes made to fail as on a full disk (the server's
                              file-size limit set to one byte with prlimit, for
                              5 s): submissions and /v1/ready answers during and
                              after, and the checkpoint thread's log lines
  attack.py BINARY quota       60 short links at once against a quota of 20 an
                              address, 45 calls of 100 events at once for one
                              install against 1,000 a day, and 500-event
                              calls from fresh install ids: what was accepted
  attack.py BINARY defaults    the loose ends: a Keep-Alive header in answers, Basic
                              credentials without ':', a start with an empty
                              allowed_link_hosts, folder modes made under umask 0
  attack.py BINARY backup [MB] a store grown to MB (600) of events, then 4 s of
                              submissions from 50 connections (wrk) twice: alone,
                              and with `wordveil-server backup` started with them;
                              p50/p99/max of each and the backup's time

WV_DB=postgresql://... runs the server on that database instead of a fresh
SQLite file.
"""
import base64, http.client, json, os, resource, signal, socket, subprocess, sys, tempfile, threading, time


def free_port():
    s = socket.socket(); s.bind(("127.0.0.1", 0)); p = s.getsockname()[1]; s.close(); return p


def start(binary, work, limit=None, extra=None, log=None):
    port = free_port()
    settings = {"server_key": "attack-key", "allowed_link_hosts": ["wordveil.example"],
                "rate_limits": {"sign_in": {"per_minute": 0}},
                "score_limits": {"submissions": {"per_minute": 0}}, "max_connections_per_address": 0,
                "admin_listen": "", "access_log": False}
    settings.update(extra or {})
    with open(os.path.join(work, "settings.json"), "w") as f:
        json.dump(settings, f)
    pre = (lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (limit, limit))) if limit else None
    db = os.environ.get("WV_DB") or f"sqlite:{work}/server.db"
    proc = subprocess.Popen([binary, "--listen", f"127.0.0.1:{port}", "--db", db,
                             "--settings", os.path.join(work, "settings.json"), "--threads", "2"],
                            stderr=log or open(os.path.join(work, "server.log"), "w"), preexec_fn=pre,
                            text=True, restore_signals=log is None)
    for _ in range(200):
        if health(port, 0.5): return proc, port
        time.sleep(0.05)
    proc.kill(); sys.exit("server did not start")


def health(port, timeout):
    try:
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
        c.request("GET", "/v1/health"); ok = c.getresponse().status == 204; c.close(); return ok
    except OSError:
        return False


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def slow(binary, work):
    proc, port = start(binary, work)
    heads = [b"POST /v1/events HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
             b"POST /v1/events HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\nContent-Length: 0\r\n\r\n"]
    socks = []
    for i in range(60):
        s = socket.create_connection(("127.0.0.1", port)); s.sendall(heads[i % 2]); socks.append(s)
    stop = threading.Event()
    def trickle():
        while not stop.wait(3):
            for s in socks:
                try: s.send(b"5")
                except OSError: pass
    threading.Thread(target=trickle, daemon=True).start()
    answered = sum(health(port, 2) for _ in range(7))
    stop.set(); proc.terminate(); proc.wait(15)
    print(f"slow clients: /v1/health answered {answered} of 7 probes with 60 trickling sockets")


def fds(binary, work):
    proc, port = start(binary, work, limit=128)
    socks = []
    for _ in range(300):
        try: socks.append(socket.create_connection(("127.0.0.1", port), timeout=1))
        except OSError: break
    time.sleep(0.5)
    before = cpu_seconds(proc.pid); time.sleep(3); used = cpu_seconds(proc.pid) - before
    during = health(port, 1)
    for s in socks: s.close()
    time.sleep(0.5)
    after = any(health(port, 1) for _ in range(10))
    proc.terminate(); proc.wait(15)
    print(f"descriptors: {len(socks)} connections at ulimit -n 128: server CPU {100 * used / 3:.0f} % "
          f"over 3 s; health during {'yes' if during else 'no'}, after closing {'yes' if after else 'no'}")


def wal(binary, work, seconds):
    proc, port = start(binary, work)
    env, script = prepare(binary, work, port)
    load = subprocess.Popen(["wrk", "-t2", "-c50", f"-d{seconds}s", "-s", script,
                             f"http://127.0.0.1:{port}"], env=env, stdout=subprocess.PIPE, text=True)
    largest = 0
    walpath = os.path.join(work, "server.db-wal")
    while load.poll() is None:
        if os.path.exists(walpath): largest = max(largest, os.path.getsize(walpath))
        time.sleep(0.2)
    out = load.stdout.read()
    rate = [l for l in out.splitlines() if "Requests/sec" in l]
    time.sleep(3)
    idle = os.path.getsize(walpath) if os.path.exists(walpath) else 0
    proc.terminate(); proc.wait(15)
    print(f"WAL: largest {largest / 1e6:.1f} MB during {seconds} s of submissions "
          f"({rate[0].split()[-1] if rate else '?'} req/s), {idle / 1e6:.1f} MB 3 s after")


def post(port, path, body, timeout=5):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
    key = base64.b64encode(b"attack-key:").decode()
    c.request("POST", path, json.dumps(body), {"Authorization": f"Basic {key}", "Content-Type": "application/json"})
    r = c.getresponse(); data = r.read(); c.close()
    return r.status, (json.loads(data) if data else {})


def refresh(binary, work, rounds):
    proc, port = start(binary, work)
    double = live = 0
    for i in range(rounds):
        _, signed = post(port, "/v1/auth/device?create=true", {"id": f"attack-refresh-{os.getpid()}-{i:05d}"})
        gate, results = threading.Barrier(2), [None, None]
        def use(k):
            gate.wait(); results[k] = post(port, "/v1/auth/refresh", {"refresh_token": signed["refresh_token"]})
        racers = [threading.Thread(target=use, args=(k,)) for k in range(2)]
        for t in racers: t.start()
        for t in racers: t.join()
        wins = [body for status, body in results if status == 200]
        double += len(wins) > 1
        live += sum(post(port, "/v1/auth/refresh", {"refresh_token": w["refresh_token"]})[0] == 200 for w in wins)
    proc.terminate(); proc.wait(15)
    print(f"refresh races: {rounds} rounds, {double} double spends, {live} new tokens still refreshing after the reuse")


def raw_exchange(port, data, wait=3.0):
    """Sends data, reads until the server closes or `wait` passes: the
    answers' statuses, whether it closed, the seconds it took."""
    s = socket.create_connection(("127.0.0.1", port)); s.sendall(data); s.settimeout(wait)
    got, closed, t0 = b"", False, time.time()
    try:
        while True:
            chunk = s.recv(65536)
            if not chunk: closed = True; break
            got += chunk
    except socket.timeout:
        pass
    s.close()
    statuses = [int(l.split()[1]) for l in got.split(b"\r\n") if l.startswith(b"HTTP/1.1 ")]
    return statuses, closed, time.time() - t0


def smuggle(binary, work):
    proc, port = start(binary, work)
    key = b"Authorization: Basic " + base64.b64encode(b"attack-key:") + b"\r\n"
    hidden = b"GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n"
    length = b"Content-Length: %d" % len(hidden)
    head = b"POST /v1/events HTTP/1.1\r\nHost: x\r\n" + key
    cases = [("bare LF before Content-Length", head + b"X-Pad: a\n" + length + b"\r\n\r\n" + hidden),
             ("bare LF before Transfer-Encoding",
              head + b"X-Pad: a\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n" + hidden),
             ("bare CR before Content-Length", head + b"X-Pad: a\r" + length + b"\r\n\r\n" + hidden),
             ("bare LFs only", b"GET /v1/health HTTP/1.1\nHost: x\n\n"),
             ("handler 400, then a request", head + b"Content-Length: 5\r\n\r\n{oops" + hidden)]
    for name, data in cases:
        statuses, closed, took = raw_exchange(port, data)
        print(f"{name}: answers {statuses}, {'closed' if closed else 'left open'} after {took:.2f} s")
    proc.terminate(); proc.wait(15)


def rss_mb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"): return int(line.split()[1]) / 1024
    return 0.0


def pipeline(binary, work, count, seconds=4):
    """Each connection first sends, slowly, enough requests for the answers it
    never reads to fill the sockets and back up in the server (7 s), then
    sends as fast as it can for `seconds`."""
    proc, port = start(binary, work)
    before = largest = rss_mb(proc.pid)
    slow_batch = b"GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n" * 110
    chunk = slow_batch * 16
    socks = []
    for _ in range(count):
        s = socket.create_connection(("127.0.0.1", port))
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384); s.setblocking(False); socks.append(s)
    pushed, t0 = 0, time.time()
    while time.time() < t0 + 7 + seconds:
        fast = time.time() > t0 + 7
        for s in socks:
            try: pushed += s.send(chunk if fast else slow_batch)
            except (BlockingIOError, OSError): pass
        largest = max(largest, rss_mb(proc.pid))
        if not fast: time.sleep(0.01)
    alive = health(port, 2)
    for s in socks: s.close()
    proc.terminate(); proc.wait(15)
    print(f"pipelining without reading, {count} connection(s): server RSS {before:.0f} MB before, "
          f"{largest:.0f} MB at most; {pushed / 1e6:.0f} MB taken; health during: {'yes' if alive else 'no'}")


def twowriters(binary, work):
    first, port = start(binary, work)
    second_port = free_port()
    second = subprocess.Popen([binary, "--listen", f"127.0.0.1:{second_port}", "--db", f"sqlite:{work}/server.db",
                               "--settings", os.path.join(work, "settings.json"), "--threads", "2"],
                              stderr=subprocess.PIPE, text=True)
    try:
        code = second.wait(5)
    except subprocess.TimeoutExpired:
        code = None
    serving = health(second_port, 1)
    if code is None: second.terminate(); second.wait(15)
    last = second.stderr.read().strip().splitlines()[-1:]
    first.terminate(); first.wait(15)
    print(f"second server on one SQLite file: {'still running' if code is None else f'exit {code}'}, "
          f"health {'answers' if serving else 'none'}; last log line {last}")


def diskfull(binary, work):
    # The limit's signal is ignored (a full disk sends none; start() keeps it
    # ignored in the server); the log goes to a pipe, which the limit does
    # not reach.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    proc, port = start(binary, work, log=subprocess.PIPE)
    lines = []
    threading.Thread(target=lambda: lines.extend(proc.stderr), daemon=True).start()
    _, signed = post(port, "/v1/auth/device?create=true", {"id": "attack-disk-full-0001"})
    auth = {"Authorization": f"Bearer {signed['token']}", "Content-Type": "application/json"}
    payload = json.dumps({"lifetimeScore": 1, "periodicScore": 1, "displayName": "A", "avatarIndex": 0,
                          "regionSuffix": "en"})
    def round_of(n):
        codes = {"submit": {}, "ready": {}}
        for _ in range(n):
            c = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
            c.request("POST", "/v1/rpc/submit_score_rpc", payload, auth); st = c.getresponse(); st.read()
            codes["submit"][st.status] = codes["submit"].get(st.status, 0) + 1
            c.request("GET", "/v1/ready"); rd = c.getresponse(); rd.read(); c.close()
            codes["ready"][rd.status] = codes["ready"].get(rd.status, 0) + 1
        return codes
    before = round_of(5)
    subprocess.run(["prlimit", "--pid", str(proc.pid), "--fsize=1:"], check=True)
    during = round_of(40); time.sleep(5)
    subprocess.run(["prlimit", "--pid", str(proc.pid), "--fsize=unlimited:"], check=True)
    time.sleep(2)
    after = round_of(5)
    proc.terminate(); proc.wait(15)
    checkpoint = [l.strip() for l in lines if "checkpoint" in l]
    print(f"disk full: before {before}, during {during}, after {after}")
    print(f"checkpoint log: {len(checkpoint)} lines, first {checkpoint[:1]}, last {checkpoint[-1:]}")


def quota(binary, work):
    proc, port = start(binary, work, extra={"quotas": {"links_per_address_per_day": 20,
                                                       "events_per_install_per_day": 1000,
                                                       "events_per_address_per_day": 5000}})
    def at_once(n, path, body):
        gate, codes = threading.Barrier(n), []
        def call():
            gate.wait(); codes.append(post(port, path, body, timeout=30)[0])
        threads = [threading.Thread(target=call) for _ in range(n)]
        for t in threads: t.start()
        for t in threads: t.join()
        return sum(200 <= c < 300 for c in codes)
    links = at_once(60, "/v1/links", {"long_link": "https://wordveil.example/play"})
    batch = [{"name": "level_end"}] * 100
    events = 100 * at_once(45, "/v1/events", {"install_id": "attack-quota-install", "events": batch})
    fresh = sum(200 <= post(port, "/v1/events", {"install_id": f"attack-fresh-{i}", "events": batch * 5})[0] < 300
                for i in range(20)) * 500
    proc.terminate(); proc.wait(15)
    print(f"quotas: {links} of 60 links at once accepted (quota 20); {events} of 4,500 events at once for one "
          f"install (quota 1,000); {fresh} of 10,000 events from 20 fresh install ids (address quota 5,000)")


def defaults(binary, work):
    proc, port = start(binary, work)
    statuses, _, _ = raw_exchange(port, b"GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 2)
    s = socket.create_connection(("127.0.0.1", port)); s.sendall(b"GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n")
    s.settimeout(2); head = s.recv(4096).decode(errors="replace"); s.close()
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
    c.request("GET", "/v1/config", headers={"Authorization": "Basic " + base64.b64encode(b"attack-key").decode()})
    no_colon = c.getresponse().status; c.close()
    proc.terminate(); proc.wait(15)
    open_settings = os.path.join(work, "open.json")
    with open(open_settings, "w") as f: json.dump({"allowed_link_hosts": []}, f)
    run = subprocess.Popen([binary, "--listen", f"127.0.0.1:{free_port()}", "--db", f"sqlite:{work}/open.db",
                            "--settings", open_settings], stderr=subprocess.PIPE, text=True)
    try:
        run.wait(3); started = f"exit {run.returncode}"
    except subprocess.TimeoutExpired:
        run.terminate(); run.wait(15); started = "served"
    last = run.stderr.read().strip().splitlines()[-1:]
    old = os.umask(0)
    try:
        deep = subprocess.Popen([binary, "--listen", f"127.0.0.1:{free_port()}", "--data-dir", f"{work}/a/b/data",
                                 "--settings", os.path.join(work, "settings.json")], stderr=subprocess.DEVNULL)
    finally:
        os.umask(old)
    for _ in range(100):
        if os.path.exists(f"{work}/a/b/data/wordveil-server.db"): break
        time.sleep(0.05)
    deep.terminate(); deep.wait(15)
    modes = {d: oct(os.stat(f"{work}/{d}").st_mode & 0o777) for d in ("a", "a/b", "a/b/data")}
    print(f"defaults: Keep-Alive header in an answer: {'yes' if 'Keep-Alive' in head else 'no'}; "
          f"Basic without ':' answered {no_colon}; empty allowed_link_hosts: {started} {last}; "
          f"folders under umask 0: {modes}")


def backup(binary, work, megabytes):
    proc, port = start(binary, work, extra={"sqlite_synchronous": "FULL"})
    proc.terminate(); proc.wait(15)
    import sqlite3
    db = sqlite3.connect(os.path.join(work, "server.db"))
    pad = json.dumps({"pad": "x" * 4000})
    for _ in range(megabytes // 4):
        # Received now: the retention pass must not delete them during the runs.
        db.executemany("INSERT INTO analytics_events (install_id, name, params, event_time, receive_time_us) "
                       "VALUES ('attack-backup', 'filler', ?, '', ?)", [(pad, int(time.time() * 1e6))] * 1000)
        db.commit()
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)"); db.close()
    os.sync()  # the filling's write-back would slow the first run's flushes
    proc, port = start(binary, work, extra={"sqlite_synchronous": "FULL"})
    env, script = prepare(binary, work, port)
    def run_wrk(seconds=8):
        out = subprocess.run(["wrk", "-t2", "-c50", f"-d{seconds}s", "--latency", "-s", script,
                              f"http://127.0.0.1:{port}"],
                             env=env, capture_output=True, text=True).stdout
        pick = lambda key: next((l.split()[1] for l in out.splitlines() if l.strip().startswith(key)), "?")
        rate = next((l.split()[-1] for l in out.splitlines() if "Requests/sec" in l), "?")
        latency = next((l.split() for l in out.splitlines() if l.strip().startswith("Latency")), ["", "", "", "?"])
        return f"{rate} req/s, p50 {pick('50%')}, p99 {pick('99%')}, max {latency[3]}"
    run_wrk(2)  # warm-up
    alone = run_wrk(4)
    copy = os.path.join(work, "copy.db")
    t0, finished = time.time(), []
    taking = subprocess.Popen([binary, "backup", copy, "--db", f"sqlite:{work}/server.db"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    threading.Thread(target=lambda: (taking.wait(), finished.append(time.time() - t0)), daemon=True).start()
    during = run_wrk(4)
    code = taking.wait(300); time.sleep(0.1); took = finished[0] if finished else time.time() - t0
    size = os.path.getsize(os.path.join(work, "server.db")) / 1e6
    proc.terminate(); proc.wait(15)
    print(f"backup of a {size:.0f} MB store: exit {code}, took {took:.1f} s (the wrk run beside it 4 s)")
    print(f"  submissions alone:        {alone}")
    print(f"  submissions with backup:  {during}")


def prepare(binary, work, port):
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run([sys.executable, os.path.join(here, "load_prepare.py"), str(port), "attack-key", "2000",
                    os.path.join(work, "tokens")], check=True)
    return dict(os.environ, WV_TOKENS=os.path.join(work, "tokens")), os.path.join(here, "submit.lua")


def term(binary, work):
    proc, port = start(binary, work)
    env, script = prepare(binary, work, port)
    load = subprocess.Popen(["wrk", "-t2", "-c50", "-d6s", "-s", script, f"http://127.0.0.1:{port}"], env=env,
                            stdout=subprocess.PIPE, text=True)
    time.sleep(3)
    proc.terminate()
    code = proc.wait(20)
    out = load.communicate()[0]
    errors = [l.strip() for l in out.splitlines() if "Socket errors" in l]
    last = open(os.path.join(work, "server.log")).read().strip().splitlines()[-1:]
    print(f"SIGTERM under load: exit {code}; wrk {errors[0] if errors else 'no socket errors'}; last log line {last}")


if __name__ == "__main__":
    binary, what = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="wordveil-attack-") as work:
        arg = int(sys.argv[3]) if len(sys.argv) > 3 else None
        attacks = {"slow": lambda: slow(binary, work), "fds": lambda: fds(binary, work),
                   "term": lambda: term(binary, work), "wal": lambda: wal(binary, work, arg or 20),
                   "refresh": lambda: refresh(binary, work, arg or 160), "smuggle": lambda: smuggle(binary, work),
                   "pipeline": lambda: pipeline(binary, work, arg or 1),
                   "twowriters": lambda: twowriters(binary, work), "diskfull": lambda: diskfull(binary, work),
                   "quota": lambda: quota(binary, work), "defaults": lambda: defaults(binary, work),
                   "backup": lambda: backup(binary, work, arg or 600)}
        if what not in attacks: sys.exit(__doc__)
        attacks[what]()
