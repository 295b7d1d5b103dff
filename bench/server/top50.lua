-- wrk script: the top 50 of the English lifetime board, as the game reads it.
local token
for line in io.lines(os.getenv("WV_TOKENS")) do token = line break end

request = function()
  return wrk.format("GET", "/v1/leaderboards/regional_lifetime_leaderboard_en/records?limit=50",
    { ["Authorization"] = "Bearer " .. token })
end
