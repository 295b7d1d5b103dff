-- wrk script: the records around a player on the English lifetime board, as
-- the game reads its own row; each request is another player's.
local players = {}
for line in io.lines(os.getenv("WV_PLAYERS")) do
  local token, uid = line:match("(%S+) (%S+)")
  if token then players[#players + 1] = { token = token, uid = uid } end
end
local n = 0

request = function()
  n = n % #players + 1
  local p = players[n]
  return wrk.format("GET", "/v1/leaderboards/regional_lifetime_leaderboard_en/records/around/" .. p.uid .. "?limit=10",
    { ["Authorization"] = "Bearer " .. p.token })
end
