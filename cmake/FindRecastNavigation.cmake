# Debian ships Recast/Detour with neither a CMake config nor a .pc file.
find_path(RecastNavigation_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RecastNavigation_Recast_LIBRARY Recast)
find_library(RecastNavigation_Detour_LIBRARY Detour)
find_library(RecastNavigation_DetourCrowd_LIBRARY DetourCrowd)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation REQUIRED_VARS
    RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY RecastNavigation_Detour_LIBRARY)

foreach(part Recast Detour DetourCrowd)
    if(RecastNavigation_${part}_LIBRARY AND NOT TARGET RecastNavigation::${part})
        add_library(RecastNavigation::${part} UNKNOWN IMPORTED)
        set_target_properties(RecastNavigation::${part} PROPERTIES
            IMPORTED_LOCATION ${RecastNavigation_${part}_LIBRARY}
            INTERFACE_INCLUDE_DIRECTORIES ${RecastNavigation_INCLUDE_DIR})
    endif()
endforeach()
