#!/usr/bin/env python3
"""Fills one board of a local wordveil-server with N players through the API
(sign-in and a first score each, on several connections at once) and writes
"token user-id" of the first `keep` players one a line."""
import base64, http.client, json, sys, threading

port, key, count, out = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
keep, workers = min(count, 1000), 16
basic = {"Authorization": "Basic " + base64.b64encode((key + ":").encode()).decode()}
kept, failures, lock = {}, [], threading.Lock()


def uid_of(token):
    claims = token.split(".")[1]
    return json.loads(base64.urlsafe_b64decode(claims + "=" * (-len(claims) % 4)))["uid"]


def work(first):
    conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)

    def call(what, path, payload, headers):
        """The answer's body, or None (noted as a failure) unless it is 200."""
        conn.request("POST", path, body=json.dumps(payload), headers=headers)
        r = conn.getresponse()
        body = r.read()
        if r.status == 200:
            return body
        with lock:
            failures.append(f"{what} {r.status} {body[:200]!r}")
        return None

    for i in range(first, count, workers):
        body = call("sign-in", "/v1/auth/device?create=true", {"id": f"board-device-{i:07d}"}, basic)
        if body is None:
            return
        token = json.loads(body)["token"]
        payload = {"lifetimeScore": (i * 7919) % 50, "periodicScore": i % 3, "displayName": f"p{i}",
                   "avatarIndex": 0, "regionSuffix": "en"}
        if call("submit", "/v1/rpc/submit_score_rpc", payload,
                {"Authorization": "Bearer " + token, "Content-Type": "application/json"}) is None:
            return
        if i < keep:
            with lock:
                kept[i] = f"{token} {uid_of(token)}"


threads = [threading.Thread(target=work, args=(w,)) for w in range(workers)]
for t in threads:
    t.start()
for t in threads:
    t.join()
if failures:
    sys.exit("board_prepare: " + failures[0])
with open(out, "w") as f:
    f.write("\n".join(kept[i] for i in sorted(kept)) + "\n")
