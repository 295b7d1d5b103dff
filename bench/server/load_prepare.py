#!/usr/bin/env python3
"""Signs in N players on a local wordveil-server, gives each a first score
(so boards are populated), and writes their session tokens one a line."""
import base64, http.client, json, sys

port, key, count, out = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4]
conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
basic = {"Authorization": "Basic " + base64.b64encode((key + ":").encode()).decode()}
tokens = []
for i in range(count):
    conn.request("POST", "/v1/auth/device", body=json.dumps({"id": f"load-device-{i:06d}"}), headers=basic)
    r = conn.getresponse()
    body = r.read()
    if r.status != 200:
        sys.exit(f"sign-in failed: {r.status} {body!r}")
    token = json.loads(body)["token"]
    tokens.append(token)
    payload = {"lifetimeScore": (i * 7919) % 100000, "periodicScore": 1, "displayName": f"p{i}", "avatarIndex": 0,
               "regionSuffix": "en"}
    conn.request("POST", "/v1/rpc/submit_score_rpc", body=json.dumps(payload),
                 headers={"Authorization": "Bearer " + token})
    r = conn.getresponse()
    r.read()
with open(out, "w") as f:
    f.write("\n".join(tokens) + "\n")
