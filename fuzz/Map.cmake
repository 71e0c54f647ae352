# Fuzz target of the geocoding service's replies, served from a loopback stand-in.
if(TARGET vistra_map)
  vistra_fuzz_target(FuzzGeocodingReply LIBRARIES vistra_map vistra_net_testing SEEDS fuzz/seeds/reply.xml)
endif()
