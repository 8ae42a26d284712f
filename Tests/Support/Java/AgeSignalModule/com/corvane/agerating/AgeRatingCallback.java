package com.corvane.agerating;

/** How the age-signal module hands its JSON answer back to the game. */
public interface AgeRatingCallback {
    void onResult(String jsonResponse);
}
