-- wrk script: the top 50 of the English lifetime board, each request with
-- another player's session.
local tokens = {}
for line in io.lines(os.getenv("WV_PLAYERS")) do
  local token = line:match("(%S+)")
  if token then tokens[#tokens + 1] = token end
end
local n = 0

request = function()
  n = n % #tokens + 1
  return wrk.format("GET", "/v1/leaderboards/regional_lifetime_leaderboard_en/records?limit=50",
    { ["Authorization"] = "Bearer " .. tokens[n] })
end
