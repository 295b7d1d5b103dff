#!/usr/bin/env python3
"""The idempotency-key table's memory: fills a store's submission_keys with N
keys (as SQLite rows, the server stopped), starts the server on it and reads
the table's size from /metrics and the process's resident memory, against the
same server on an empty store. Only 127.0.0.1.

  keys.py BINARY [N ...]      (default 240000 2000000)
"""
import json, os, socket, sqlite3, subprocess, sys, tempfile, time, urllib.request


def free_port():
    s = socket.socket(); s.bind(("127.0.0.1", 0)); p = s.getsockname()[1]; s.close(); return p


def run(binary, work, count):
    db = os.path.join(work, f"keys-{count}.db")
    settings = os.path.join(work, "settings.json")
    admin = free_port()
    with open(settings, "w") as f:
        json.dump({"server_key": "keys-key", "allowed_link_hosts": ["127.0.0.1"], "access_log": False,
                   "admin_listen": f"127.0.0.1:{admin}"}, f)
    def start():
        proc = subprocess.Popen([binary, "--listen", f"127.0.0.1:{free_port()}", "--db", f"sqlite:{db}",
                                 "--settings", settings, "--threads", "2"], stderr=subprocess.DEVNULL)
        for _ in range(600):
            try:
                return proc, urllib.request.urlopen(f"http://127.0.0.1:{admin}/metrics", timeout=1).read().decode()
            except OSError:
                time.sleep(0.1)
        proc.kill(); sys.exit("server did not start")
    proc, _ = start(); proc.terminate(); proc.wait(15)  # the schema
    if count:
        c = sqlite3.connect(db)
        now = int(time.time() * 1e6)
        rows = ((f"00000000-0000-4000-8000-{i % 100000:012d}", f"{i:032x}", "[1,1]", now) for i in range(count))
        c.executemany("INSERT INTO submission_keys (owner_id, idem_key, scores, create_time_us) VALUES (?,?,?,?)", rows)
        c.commit(); c.execute("PRAGMA wal_checkpoint(TRUNCATE)"); c.close()
    proc, metrics = start()
    time.sleep(1)
    rss = next(int(l.split()[1]) for l in open(f"/proc/{proc.pid}/status") if l.startswith("VmRSS:")) * 1024
    proc.terminate(); proc.wait(15)
    value = lambda name: int(next((l.split()[1] for l in metrics.splitlines() if l.startswith(name + " ")), "0"))
    return value("wordveil_idempotency_keys"), value("wordveil_idempotency_key_table_bytes"), rss


def main():
    binary = sys.argv[1]
    counts = [int(a) for a in sys.argv[2:]] or [240000, 2000000]
    with tempfile.TemporaryDirectory(prefix="wordveil-keys-") as work:
        _, _, idle = run(binary, work, 0)
        print(f"empty store: resident {idle / 2**20:.1f} MiB")
        for count in counts:
            keys, table, rss = run(binary, work, count)
            print(f"{count} keys stored: {keys} in the table, table {table / 2**20:.1f} MiB "
                  f"({table / max(keys, 1):.1f} bytes a key); resident {rss / 2**20:.1f} MiB, "
                  f"{(rss - idle) / max(count, 1):.1f} bytes a key above the empty store")


if __name__ == "__main__":
    main()
