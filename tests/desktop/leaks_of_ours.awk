# Exits 1 when an ASan log holds a leak the game's own code made: the allocation's first caller
# names our namespace or a line of our sources (ROOT/...:LINE). A frame left as a bare module and
# offset ("zintra+0x...") has no symbol: it lies past the executable's code, in code a graphics
# driver made or unloaded, so it is not ours even though the binary lives under ROOT.
#   awk -v root=ROOT -f leaks_of_ours.awk ASAN_LOG
BEGIN { ours = "(zintra::|" root "/[^ ()]*:[0-9])" }
/^(Direct|Indirect) leak/ { fresh = 1; next }
fresh && /#1 / { if ($0 ~ ours) found = 1; fresh = 0 }
END { exit found }
