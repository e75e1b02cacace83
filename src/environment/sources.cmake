# environment sources of the core library.
list(APPEND CORE_SOURCES
)
