# Rows of the guard hall's battle table of this folder's CMakeLists.txt (included just before its loop,
# which plays each case over HallBattle.touches, the party's first turn at 2059), for the battle's rules:
# one action a member a turn, a heal that ends, a ring of moves that closes without a move.
# heal_on_herself: the turn ended as in end_turn, both enemies strike the mage (her bar dark at its end,
# 2500); on the second turn a tap on her (262, 330) opens her ring and its heal above her (272, 262)
# heals her at once (the heal reaches only her: the leader is never hurt). Five seconds after the heal was
# chosen the end-turn button (orange) is back on screen, her bar full to its end, her marker grey (she
# has acted) and the hero's yellow (2830).
list(APPEND battle_replay_cases heal_on_herself second_attack_refused ring_closed_without_a_move)
set(battle_heal_on_herself_touches "2100 began 0 790 51" "2102 ended 0 790 51" "2480 began 0 262 330" "2482 ended 0 262 330"
                                   "2515 began 0 272 262" "2517 ended 0 272 262")
set(battle_heal_on_herself_frames 2840)
set(battle_heal_on_herself_shots "2500=300,45=64,13,13"
                                 "2830=770,40=217,115,26 325,63=51,217,77 260,300=153,153,158 300,305=255,217,51")
# second_attack_refused: the hero's attack on the slime as in attack_missed (its blow of 6 of the slime's
# 8); a second tap on him (2230) opens no ring (2245: the floor where his attack's button stood, his marker
# grey), and the taps where his attack and the slime stood strike nothing: the slime's bar still shows its
# quarter, green then dark (2320).
set(battle_second_attack_refused_touches "2070 began 0 300 365" "2072 ended 0 300 365" "2090 began 0 305 434"
                                         "2092 ended 0 305 434" "2110 began 0 640 300" "2112 ended 0 640 300"
                                         "2230 began 0 300 365" "2232 ended 0 300 365" "2250 began 0 305 434"
                                         "2252 ended 0 305 434" "2270 began 0 640 300" "2272 ended 0 640 300")
set(battle_second_attack_refused_frames 2330)
set(battle_second_attack_refused_shots "2245=305,434=112,71,45 285,415=112,71,45 300,328=153,153,158"
                                       "2320=624,346=51,217,77 650,346=64,13,13")
# ring_closed_without_a_move: a tap on the hero opens his ring (2100: its bag above him and his attack
# below, navy, over the hidden end-turn button); a tap on the floor (600, 560) closes it without a move:
# the floor and the wall where the ring stood, his marker yellow again and the end-turn button back
# (2150); a tap on him opens it again (2220).
set(battle_ring_closed_without_a_move_touches "2070 began 0 300 365" "2072 ended 0 300 365" "2110 began 0 600 560"
                                              "2112 ended 0 600 560" "2170 began 0 300 365" "2172 ended 0 300 365")
set(battle_ring_closed_without_a_move_frames 2230)
set(battle_ring_closed_without_a_move_shots "2100=285,415=38,64,153 285,265=38,64,153 770,40=25,31,76"
                                            "2150=285,415=112,71,45 285,265=108,96,105 300,305=255,217,51 770,40=217,115,26"
                                            "2220=285,415=38,64,153 285,265=38,64,153")
