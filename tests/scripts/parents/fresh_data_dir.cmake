# Empties the data directory DATA_DIR that a chain of parents' scripts shares, so that the first
# run of the chain starts on no data. Called by CTest with -DDATA_DIR=.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
