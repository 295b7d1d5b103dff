-- wrk script: submit_score_rpc from many players (tokens in $WV_TOKENS, one a line).
local tokens = {}
for line in io.lines(os.getenv("WV_TOKENS")) do tokens[#tokens + 1] = line end
local counter = 0
math.randomseed(os.time())

request = function()
  counter = counter + 1
  local token = tokens[(counter % #tokens) + 1]
  local body = string.format(
    '{"lifetimeScore":%d,"periodicScore":%d,"displayName":"Player","avatarIndex":0,"regionSuffix":"en"}',
    math.random(0, 100000), math.random(0, 2))
  -- As the game does: a fresh idempotency key with every submission.
  local key = string.format("%08x%08x%08x", math.random(0, 0x7fffffff), counter, math.random(0, 0x7fffffff))
  return wrk.format("POST", "/v1/rpc/submit_score_rpc",
    { ["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json", ["Idempotency-Key"] = key }, body)
end
