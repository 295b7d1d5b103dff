#!/usr/bin/env python3
"""Load benchmark of wordveil-server beside Redis on the same machine, in the same run.

  Redis (redis-benchmark, 50 clients), appendonly with appendfsync always and everysec:
    ZADD, and ZREVRANGE 0 49 WITHSCORES on a board of PLAYERS members
  wordveil-server (wrk, 50 connections, SERVER_THREADS loops), for each of BACKENDS:
    sqlite     one instance on SQLite (synchronous SYNC)
    postgres   one instance on a throwaway PostgreSQL cluster (fsync and synchronous_commit on)
    postgres2  two instances on that cluster, 25 connections each (rates added up)
  submit_score_rpc (submit.lua, an Idempotency-Key on each) and top-50 reads (top50.lua)

Prints req/s, p50 and p99 of each, the CPU time the server process (redis-server, or
wordveil-server: for PostgreSQL its own process only, not the database's) spent per request,
and the ratios the goals are stated in. Everything listens
on 127.0.0.1 and runs for DURATION each (env: DURATION=10s SERVER_THREADS=2 PLAYERS=2000
SYNC=FULL BACKENDS=sqlite,postgres,postgres2).
Usage: bench/server/load.py [BUILD_DIR]
"""
import json, os, pwd, re, shutil, socket, subprocess, sys, tempfile, time

here = os.path.dirname(os.path.abspath(__file__))
build = sys.argv[1] if len(sys.argv) > 1 else "build"
binary = os.path.join(build, "server/src/wordveil-server")
duration = os.environ.get("DURATION", "10s")
threads = os.environ.get("SERVER_THREADS", "2")
players = int(os.environ.get("PLAYERS", "2000"))
sync = os.environ.get("SYNC", "FULL")
backends = os.environ.get("BACKENDS", "sqlite,postgres,postgres2").split(",")


def free_port():
    s = socket.socket(); s.bind(("127.0.0.1", 0)); p = s.getsockname()[1]; s.close(); return p


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wait_health(port):
    import http.client
    for _ in range(300):
        try:
            c = http.client.HTTPConnection("127.0.0.1", port, timeout=1); c.request("GET", "/v1/health")
            if c.getresponse().status == 204: return
        except OSError:
            time.sleep(0.05)
    sys.exit(f"load: server on {port} did not start")


def redis(work, fsync):
    port = free_port()
    d = os.path.join(work, f"redis-{fsync}"); os.makedirs(d)
    proc = subprocess.Popen(["redis-server", "--bind", "127.0.0.1", "--port", str(port), "--save", "",
                             "--appendonly", "yes", "--appendfsync", fsync, "--dir", d, "--daemonize", "no"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if subprocess.run(["redis-cli", "-h", "127.0.0.1", "-p", str(port), "ping"], capture_output=True).returncode == 0:
            break
        time.sleep(0.05)
    def bench(*args):
        before = cpu_seconds(proc.pid)
        out = subprocess.run(["redis-benchmark", "-h", "127.0.0.1", "-p", str(port), "-c", "50", "--csv", *args],
                             capture_output=True, text=True).stdout.strip().splitlines()[-1]
        used = cpu_seconds(proc.pid) - before
        f = [x.strip('"') for x in out.split(",")]
        count = int(args[args.index("-n") + 1])
        return float(f[1]), float(f[4]), float(f[6]), used / count * 1e6  # rps, p50, p99 (ms), CPU us/op
    zadd = bench("-n", "200000", "-r", "100000", "-t", "zadd")
    subprocess.run(["redis-benchmark", "-h", "127.0.0.1", "-p", str(port), "-c", "50", "-n", str(players), "-r",
                    str(players), "-q", "ZADD", "board", "__rand_int__", "member:__rand_int__"], capture_output=True)
    zrev = bench("-n", "100000", "ZREVRANGE", "board", "0", "49", "WITHSCORES")
    proc.terminate(); proc.wait()
    return zadd, zrev


class Postgres:
    def __init__(self, work):
        bins = sorted(p for p in os.listdir("/usr/lib/postgresql") if os.path.exists(f"/usr/lib/postgresql/{p}/bin/initdb"))
        self.bin = f"/usr/lib/postgresql/{bins[-1]}/bin"
        self.dir = os.path.join(work, "pg"); os.makedirs(self.dir)
        self.user = None
        if os.geteuid() == 0:
            self.user = "postgres"
            pw = pwd.getpwnam("postgres")
            os.chown(work, pw.pw_uid, pw.pw_gid); os.chown(self.dir, pw.pw_uid, pw.pw_gid)
        self.port = free_port()
        self.run(f"{self.bin}/initdb -D {self.dir}/data -A trust -U postgres -E UTF8 --no-instructions")
        opts = f"-p {self.port} -k {self.dir} -c listen_addresses=127.0.0.1 -c max_connections=200"
        self.run(f"{self.bin}/pg_ctl -D {self.dir}/data -l {self.dir}/log -w -t 30 -o '{opts}' start")
        self.url = f"postgresql://postgres@127.0.0.1:{self.port}/postgres"

    def run(self, command):
        if self.user: command = f"runuser -u {self.user} -- {command}"
        subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def fresh_database(self, name):
        self.run(f"{self.bin}/psql -h 127.0.0.1 -p {self.port} -U postgres -d postgres -c 'CREATE DATABASE {name}'")
        return f"postgresql://postgres@127.0.0.1:{self.port}/{name}"

    def stop(self):
        self.run(f"{self.bin}/pg_ctl -D {self.dir}/data -m fast -w stop")


def start_server(work, db, tag, extra=None):
    port = free_port()
    settings = {"server_key": "load-key", "sqlite_synchronous": sync, "admin_listen": "",
                "allowed_link_hosts": ["127.0.0.1"],
                "max_connections_per_address": 0,
                "rate_limits": {"sign_in": {"per_minute": 0}}, "score_limits": {"submissions": {"per_minute": 0}}}
    settings.update(extra or {})
    path = os.path.join(work, f"settings-{tag}.json")
    with open(path, "w") as f: json.dump(settings, f)
    proc = subprocess.Popen([binary, "--listen", f"127.0.0.1:{port}", "--db", db, "--settings", path,
                             "--threads", threads], stdout=open(os.path.join(work, f"access-{tag}.log"), "w"),
                            stderr=open(os.path.join(work, f"server-{tag}.log"), "w"))
    wait_health(port)
    return proc, port


def wrk(script, ports, work, pids):
    procs = []
    cpu_before = sum(cpu_seconds(pid) for pid in pids)
    per = 50 // len(ports)
    for number, port in enumerate(ports):
        env = dict(os.environ, WV_TOKENS=os.path.join(work, "tokens"), WV_PROCESS=str(number))
        procs.append(subprocess.Popen(["wrk", "-t2", f"-c{per}", f"-d{duration}", "--latency", "-s",
                                       os.path.join(here, script), f"http://127.0.0.1:{port}"],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env))
    rps, p50, p99, bad, errors, count = 0.0, 0.0, 0.0, 0, [], 0
    unit = {"us": 0.001, "ms": 1, "s": 1000}
    for p in procs:
        text = p.communicate()[0]
        rps += float(re.search(r"Requests/sec:\s+([\d.]+)", text).group(1))
        count += int(re.search(r"(\d+) requests in", text).group(1))
        for pct, slot in (("50", "p50"), ("99", "p99")):
            m = re.search(pct + r"%\s+([\d.]+)(us|ms|s)", text)
            v = float(m.group(1)) * unit[m.group(2)]
            if slot == "p50": p50 = max(p50, v)
            else: p99 = max(p99, v)
        m = re.search(r"Non-2xx or 3xx responses:\s+(\d+)", text); bad += int(m.group(1)) if m else 0
        m = re.search(r"Socket errors:.*", text)
        if m: errors.append(m.group(0))
    cpu = (sum(cpu_seconds(pid) for pid in pids) - cpu_before) / max(count, 1) * 1e6
    return rps, p50, p99, cpu, bad, errors


def main():
    if not os.access(binary, os.X_OK): sys.exit(f"load: {binary} not built")
    for tool in ("wrk", "redis-server", "redis-benchmark"):
        if not shutil.which(tool): sys.exit(f"load: {tool} missing (scripts/setup installs it)")
    work = tempfile.mkdtemp(prefix="wordveil-load-")
    pg = None
    rows = []
    try:
        red = {fs: redis(work, fs) for fs in ("always", "everysec")}
        for backend in backends:
            if backend.startswith("postgres") and pg is None: pg = Postgres(work)
            db = f"sqlite:{work}/server.db" if backend == "sqlite" else pg.fresh_database(f"load_{backend}")
            servers = [start_server(work, db, f"{backend}-1")]
            if backend == "postgres2": servers.append(start_server(work, db, f"{backend}-2"))
            ports = [port for _, port in servers]
            subprocess.run([sys.executable, os.path.join(here, "load_prepare.py"), str(ports[0]), "load-key",
                            str(players), os.path.join(work, "tokens")], check=True)
            pids = [proc.pid for proc, _ in servers]
            rows.append((backend, "submit", wrk("submit.lua", ports, work, pids)))
            rows.append((backend, "top50", wrk("top50.lua", ports, work, pids)))
            for proc, _ in servers:
                proc.terminate(); proc.wait(30)
        za, zr = red["always"]; ze, zre = red["everysec"]
        print(f"wordveil-server --threads {threads}, SQLite synchronous={sync}, {players} players, wrk 50 connections,"
              f" {duration} each; redis-benchmark -c 50, appendonly yes")
        print(f"  {'':34}{'req/s':>10}{'p50 ms':>9}{'p99 ms':>9}{'CPU us':>9}")
        for name, (r, p50, p99, cpu) in (("redis ZADD (fsync always)", za), ("redis ZADD (fsync everysec)", ze),
                                    ("redis ZREVRANGE 0 49 (always)", zr), ("redis ZREVRANGE 0 49 (everysec)", zre)):
            print(f"  {name:34}{r:10.0f}{p50:9.2f}{p99:9.2f}{cpu:9.1f}")
        for backend, what, (r, p50, p99, cpu, bad, errors) in rows:
            if what == "submit":
                ratio = (f"{r / za[0]:.3f} of ZADD always, {r / ze[0]:.3f} of everysec; "
                         f"CPU {cpu / ze[3]:.1f} x ZADD everysec's")
            else:
                ratio = f"{r / zr[0]:.3f} of ZREVRANGE (always run)"
            label = f"{backend} {'submit_score_rpc' if what == 'submit' else 'top-50 read'}"
            extra = (f"  non-2xx {bad}" if bad else "") + ("  " + "; ".join(errors) if errors else "")
            print(f"  {label:34}{r:10.0f}{p50:9.2f}{p99:9.2f}{cpu:9.1f}   {ratio}{extra}")
    finally:
        if pg: pg.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
