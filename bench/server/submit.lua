-- wrk script: submit_score_rpc from many players (tokens in $WV_TOKENS, one a line).
-- Each wrk thread (and each wrk process, numbered by $WV_PROCESS) starts at its own
-- place in the player list and makes its own keys: threads seeded alike would send the
-- same player and key at the same instant, turning half the load into replays.
local tokens = {}
for line in io.lines(os.getenv("WV_TOKENS")) do tokens[#tokens + 1] = line end
local counter = 0
local stream = 0
local made = 0

function setup(thread)
  made = made + 1
  thread:set("thread_number", made)
end

function init(args)
  stream = tonumber(os.getenv("WV_PROCESS") or "0") * 64 + (thread_number or 0)
  counter = stream * 7919
  math.randomseed(os.time() + stream * 1000003)
end

request = function()
  counter = counter + 1
  local token = tokens[(counter % #tokens) + 1]
  local body = string.format(
    '{"lifetimeScore":%d,"periodicScore":%d,"displayName":"Player","avatarIndex":0,"regionSuffix":"en"}',
    math.random(0, 100000), math.random(0, 2))
  -- As the game does: a fresh idempotency key with every submission.
  local key = string.format("%04x%08x%08x%08x", stream, counter, math.random(0, 0x7fffffff), math.random(0, 0x7fffffff))
  return wrk.format("POST", "/v1/rpc/submit_score_rpc",
    { ["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json", ["Idempotency-Key"] = key }, body)
end
